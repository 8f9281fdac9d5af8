// What a select was set to when its input or change event began. The web view runs the page's
// queued promise callbacks (an answer of the host that came in just before, say) after the first
// listener of an event returns; when one of them updates the page, React draws the select again
// with the value it held before, still inside the same event, and the handler that reads the
// select afterwards finds the old value: the choice is lost. Heard first, on the window, the value
// is read before anything can draw over it.
const heard = new WeakMap<EventTarget, { event: Event; value: string }>();

function hear(event: Event) {
  const target = event.target;
  if (target instanceof HTMLSelectElement && !target.multiple)
    heard.set(target, { event, value: target.value });
}

if (typeof window !== 'undefined') {
  window.addEventListener('input', hear, true);
  window.addEventListener('change', hear, true);
}

/**
 * The value the select's current event began with, put back on the select when the page drew
 * over it in the meantime, so the handler and React both read the choice that was made.
 */
export function keepChosenValue(event: Event, select: HTMLSelectElement): void {
  const first = heard.get(select);
  if (!first || first.event !== event || first.value === select.value) return;
  // The option may have gone in the redraw; a value without its option cannot be kept.
  if (![...select.options].some((option) => option.value === first.value)) return;
  select.value = first.value;
}
