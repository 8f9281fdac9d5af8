// The attempt an operation hands its store's write rule: the same shape a push builds, so
// both paths are judged by one rule.

import type { App } from '../appTypes.js';
import type { TokenClaims } from '../auth/jwt.js';
import type { RecordData, StoredRecord } from '../records.js';
import type { WriteAction, WriteAttempt } from './writeRule.js';

export function operationAttempt(
  app: App,
  claims: TokenClaims,
  storage: string,
  action: WriteAction,
  stored: StoredRecord | null,
  change: RecordData | null,
): WriteAttempt {
  return {
    app,
    claims,
    storage,
    action,
    id: stored?.id ?? null,
    before: stored?.data ?? null,
    change,
  };
}
