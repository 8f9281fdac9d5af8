// Text onto the clipboard; a refused write rejects, so the caller never reports a copy that
// did not happen.
export async function copyText(value: string): Promise<void> {
  const clipboard = globalThis.navigator?.clipboard;
  if (!clipboard?.writeText)
    throw new Error('This computer does not let the app use the clipboard.');
  await clipboard.writeText(value);
}
