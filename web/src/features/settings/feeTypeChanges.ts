// What the fee types panel sends, and how the fees form follows a rename.
import type { FeesForm } from './schoolForms';

/** The new name to send for a rename; null when there is nothing to rename. */
export function renameTo(oldName: string, typed: string): string | null {
  const name = typed.trim();
  return name === '' || name === oldName ? null : name;
}

/**
 * The fees form after a rename: the old name's amounts move to the new name (the server moved
 * the saved ones), so the next save keeps them and sends nothing under the old name.
 */
export function renamedFees(form: FeesForm, oldName: string, newName: string): FeesForm {
  const move = (amounts: FeesForm['termly']) => {
    if (!(oldName in amounts)) return amounts;
    const { [oldName]: moved, ...rest } = amounts;
    return { ...rest, [newName]: rest[newName] ?? moved };
  };
  return { termly: move(form.termly), annual: move(form.annual) };
}
