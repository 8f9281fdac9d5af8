import { Prompt } from '../../ui/components/Prompt';
import { unsentChangesMessage } from '../unsentChangesMessage';
import type { ResetApp } from '../useResetApp';

/** The question sign-out asks while changes made here still wait for the server. */
export function SignOutPrompt({ reset }: { reset: ResetApp }) {
  return (
    <Prompt
      header="Unsynced changes"
      text={unsentChangesMessage(reset.pendingWarning)}
      show={reset.pendingWarning !== null}
      setShow={(show) => {
        if (!show) reset.cancelLogout();
      }}
      onClick={() => void reset.confirmLogout()}
    />
  );
}
