// A yes/no question any code can await, also outside React (a row action, a store callback).
// It is built straight into the document so it needs no mounted host component.
import styles from './confirmAction.module.css';

export interface ConfirmOptions {
  confirmLabel?: string;
  cancelLabel?: string;
}

function button(label: string, className: string): HTMLButtonElement {
  const b = document.createElement('button');
  b.type = 'button';
  b.className = className;
  b.textContent = label;
  return b;
}

export function confirmAction(message: string, options: ConfirmOptions = {}): Promise<boolean> {
  const { confirmLabel = 'Yes, continue', cancelLabel = 'Cancel' } = options;
  return new Promise<boolean>((resolve) => {
    const overlay = document.createElement('div');
    overlay.className = styles.overlay;
    overlay.setAttribute('role', 'alertdialog');
    overlay.setAttribute('aria-modal', 'true');

    const panel = document.createElement('div');
    panel.className = styles.panel;
    const text = document.createElement('p');
    text.className = styles.message;
    // Plain text: the message may hold names typed by users.
    text.textContent = message;
    overlay.setAttribute('aria-label', message);

    const row = document.createElement('div');
    row.className = styles.buttons;
    const cancel = button(cancelLabel, styles.button);
    const confirm = button(confirmLabel, `${styles.button} ${styles.confirm}`);
    row.append(cancel, confirm);
    panel.append(text, row);
    overlay.append(panel);

    let answered = false;
    const answer = (value: boolean) => {
      if (answered) return;
      answered = true;
      document.removeEventListener('keydown', onKey, true);
      overlay.remove();
      resolve(value);
    };
    // Caught while capturing on the document, so a page's own Escape handler never sees it.
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopImmediatePropagation();
      answer(false);
    };
    cancel.addEventListener('click', () => answer(false));
    confirm.addEventListener('click', () => answer(true));
    overlay.addEventListener('click', (event) => {
      if (event.target === overlay) answer(false);
    });
    document.addEventListener('keydown', onKey, true);
    document.body.append(overlay);
    cancel.focus();
  });
}

/** The removal question: the same dialog with "Delete" on the confirm button. */
export function confirmDelete(message: string, label = 'Delete'): Promise<boolean> {
  return confirmAction(message, { confirmLabel: label });
}
