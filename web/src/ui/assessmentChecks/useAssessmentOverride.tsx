// The override prompt as a hook: the page renders `dialog`, and runs its operations through
// `withOverride` (one item) or `sharedOverride(n)` (a batch of n sharing one answer).
import { useCallback, useMemo, useRef, useState, type ReactNode } from 'react';
import type { OverrideRequest } from '@tvh/common/assessmentChecks/overrideRequest';
import { OverrideDialog } from './OverrideDialog';
import { overrideRunner, type OverrideRunner } from './overrideRunner';

interface Pending {
  request: OverrideRequest;
  batchSize: number;
  resolve: (reason: string | null) => void;
}

export function useAssessmentOverride(): {
  withOverride: OverrideRunner;
  sharedOverride: (batchSize: number) => OverrideRunner;
  dialog: ReactNode;
} {
  const [pending, setPending] = useState<Pending | null>(null);
  const current = useRef<Pending | null>(null);

  const ask = useCallback(
    (request: OverrideRequest, batchSize: number) =>
      new Promise<string | null>((resolve) => {
        // A prompt still open for another operation is answered as cancelled, never left hanging.
        current.current?.resolve(null);
        const next = { request, batchSize, resolve };
        current.current = next;
        setPending(next);
      }),
    [],
  );

  const answer = useCallback((reason: string | null) => {
    const open = current.current;
    current.current = null;
    setPending(null);
    open?.resolve(reason);
  }, []);

  const withOverride = useMemo<OverrideRunner>(() => (run) => overrideRunner(ask, 1)(run), [ask]);
  const sharedOverride = useCallback((n: number) => overrideRunner(ask, n), [ask]);

  const dialog = pending ? (
    <OverrideDialog
      key={pending.request.message + pending.batchSize}
      request={pending.request}
      batchSize={pending.batchSize}
      onAnswer={answer}
    />
  ) : null;
  return { withOverride, sharedOverride, dialog };
}
