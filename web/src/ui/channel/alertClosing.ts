// Work that waits for the reader to close the current alert: the session-expiry alert, for one,
// must be read before the full page load to the sign-in page wipes it.
type Step = () => void;

const waiting: Step[] = [];

export function afterAlertClosed(step: Step): void {
  waiting.push(step);
}

/** Runs and forgets every waiting step; called when the alert's "Ok" is pressed. */
export function runAfterAlertClosed(): void {
  for (const step of waiting.splice(0)) {
    try {
      step();
    } catch (error) {
      console.error('[Alert] a step after closing failed:', error);
    }
  }
}
