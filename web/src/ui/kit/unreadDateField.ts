// A form never saves without what was typed: a date field holding a text that is no date hands
// the form an empty value, so the form asks here before it saves.

/**
 * True when a date field inside `container` holds a text that is no date; the first such field
 * then shows its reason and takes the focus.
 */
export function refuseUnreadDate(container: HTMLElement | null): boolean {
  const field = container?.querySelector<HTMLInputElement>('input[data-unread]');
  if (!field) return false;
  // The check fires the field's "invalid" event, on which it shows why the text is refused.
  field.checkValidity();
  field.focus();
  return true;
}
