/** The question sign-out asks while changes made here have not reached the server. */
export function unsentChangesMessage(count: unknown): string {
  const n = typeof count === 'number' && Number.isFinite(count) ? count : 0;
  return (
    `${n} change${n === 1 ? " hasn't" : "s haven't"} reached the server yet. ` +
    "Signing out removes this computer's copy, and with it those changes. " +
    'Cancel and open the Sync Centre (the sync status at the top) to send or check them first. ' +
    'Sign out anyway?'
  );
}
