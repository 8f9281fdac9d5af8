// Palette clicks type into the last text box the user was in: the formula box, a matrix cell or
// an extra column of the truth table. Each box is controlled by React state, so a target
// carries the setter of its own value along with its element.

export interface TypingTarget {
  element: HTMLInputElement | HTMLTextAreaElement;
  setValue: (value: string) => void;
}

/** Replaces the target's selection with the text and puts the caret after it. */
export function typeInto(target: TypingTarget, text: (selected: string) => string): void {
  const el = target.element;
  const value = el.value;
  const start = el.selectionStart ?? value.length;
  const end = el.selectionEnd ?? value.length;
  const inserted = text(value.slice(start, end));
  target.setValue(value.slice(0, start) + inserted + value.slice(end));
  const caret = start + inserted.length;
  // After React has written the new value.
  setTimeout(() => {
    el.focus();
    el.setSelectionRange(caret, caret);
  }, 0);
}
