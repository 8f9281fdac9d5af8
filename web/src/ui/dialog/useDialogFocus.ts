// What a modal dialog owes a keyboard user: focus moves into it when it opens, Tab and Shift+Tab
// cycle through its own controls only (the page behind the backdrop cannot be reached), Escape
// closes it, and when it closes focus goes back to the control that opened it.
import { useEffect, useRef, useState, type RefObject } from 'react';

const TABBABLE = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled]):not([type="hidden"])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[tabindex]:not([tabindex="-1"])',
  '[contenteditable="true"]',
].join(', ');

/** The controls inside `root` that Tab reaches, in document order. */
export function tabbableIn(root: HTMLElement): HTMLElement[] {
  return [...root.querySelectorAll<HTMLElement>(TABBABLE)].filter(
    (el) =>
      el.tabIndex >= 0 &&
      !el.closest('[hidden], [inert], [aria-hidden="true"]') &&
      getComputedStyle(el).visibility !== 'hidden' &&
      getComputedStyle(el).display !== 'none',
  );
}

/**
 * Only the dialog on top answers the keyboard: a dialog opened from inside another comes later in
 * the document (nested, or appended to the body as the confirmation question is), and so does a
 * full-window layer of the older kit (the lock screen over the whole area).
 */
function isTopDialog(dialog: HTMLElement): boolean {
  const open = document.querySelectorAll('[aria-modal="true"], [data-layer="modal"]');
  return open[open.length - 1] === dialog;
}

export interface DialogFocusOptions {
  /** Escape closes the dialog; not given (or work running), Escape does nothing. */
  onEscape?: () => void;
  /**
   * The part whose first control takes focus on opening (the body, past a close button in the
   * title); the dialog's first control when that part has none or is not given.
   */
  focusFirstIn?: RefObject<HTMLElement | null>;
}

/** Keeps focus inside the dialog `dialogRef` holds while it is mounted. */
export function useDialogFocus(
  dialogRef: RefObject<HTMLElement | null>,
  { onEscape, focusFirstIn }: DialogFocusOptions = {},
) {
  // Read while the dialog first renders, before a control inside it takes focus (autoFocus).
  const [opener] = useState(() =>
    typeof document === 'undefined' ? null : (document.activeElement as HTMLElement | null),
  );
  const escapeRef = useRef(onEscape);
  escapeRef.current = onEscape;

  useEffect(() => {
    const dialog = dialogRef.current;
    if (!dialog) return;
    if (!dialog.contains(document.activeElement)) {
      const part = focusFirstIn?.current;
      const first = (part && tabbableIn(part)[0]) ?? tabbableIn(dialog)[0] ?? dialog;
      first.focus();
    }
    let backwards = false;
    const onKey = (event: KeyboardEvent) => {
      if (event.defaultPrevented || !isTopDialog(dialog)) return;
      // WebKitGTK may name Shift+Tab after its key (ISO_Left_Tab); its key code is Tab's.
      const tab = event.key === 'Tab' || event.keyCode === 9;
      if (tab) backwards = event.shiftKey;
      if (event.key === 'Escape') {
        if (!escapeRef.current) return;
        event.preventDefault();
        escapeRef.current();
      } else if (tab) {
        const stops = tabbableIn(dialog);
        const at = document.activeElement as HTMLElement | null;
        const inside = !!at && dialog.contains(at);
        const first = stops[0] ?? dialog;
        const last = stops[stops.length - 1] ?? dialog;
        if (event.shiftKey && (!inside || at === first || at === dialog)) {
          event.preventDefault();
          last.focus();
        } else if (!event.shiftKey && (!inside || at === last)) {
          event.preventDefault();
          first.focus();
        }
      }
    };
    // Whatever way focus got out (a key the page passed on, a press on the page behind), it
    // comes back in, at the end it left from.
    const onFocusIn = (event: FocusEvent) => {
      const target = event.target as Node | null;
      if (!target || dialog.contains(target) || !isTopDialog(dialog)) return;
      const stops = tabbableIn(dialog);
      (backwards ? stops[stops.length - 1] : stops[0])?.focus();
    };
    document.addEventListener('keydown', onKey);
    document.addEventListener('focusin', onFocusIn);
    return () => {
      document.removeEventListener('keydown', onKey);
      document.removeEventListener('focusin', onFocusIn);
      // Back to the opener, unless the user has already moved focus somewhere else on purpose.
      const now = document.activeElement;
      const lost = !now || now === document.body || dialog.contains(now) || !now.isConnected;
      if (lost && opener?.isConnected && opener !== document.body) opener.focus();
    };
    // The dialog element and its first focus are fixed for the dialog's life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}
