// A document under review is kept on this computer until it is imported or dropped, so closing
// the panel or restarting the application returns to the same review. Each signed-in person
// has their own, as with the editor's draft.
import type { DraftStorage } from '../editor/questionDraft';
import type { ImportResult } from './importModel';

export const importDraftKey = (role: string, personId: string) =>
  `questionImportDraft:${role}:${personId}`;

export interface ImportDraft {
  parsed: ImportResult;
  fileName: string;
}

/** The stored review when it holds at least one section; a draft that is not JSON is removed. */
export function readImportDraft(storage: DraftStorage, key: string): ImportDraft | null {
  const text = storage.getItem(key);
  if (text === null) return null;
  let draft: Partial<ImportDraft> | null;
  try {
    draft = JSON.parse(text) as Partial<ImportDraft> | null;
  } catch {
    storage.removeItem(key);
    return null;
  }
  const sections = draft?.parsed?.sections;
  if (!Array.isArray(sections) || !sections.length) return null;
  return { parsed: draft!.parsed!, fileName: String(draft?.fileName ?? '') };
}

export function writeImportDraft(storage: DraftStorage, key: string, draft: ImportDraft): void {
  try {
    storage.setItem(key, JSON.stringify(draft));
  } catch (err) {
    // A full storage must not stop the review; the panel still holds the result.
    console.error('[DocumentImportPanel] could not keep the review:', err);
  }
}

export const removeImportDraft = (storage: DraftStorage, key: string) => storage.removeItem(key);
