import type { Editor } from '@tiptap/core';

/** The text between the selection's ends, blocks separated by a space, trimmed. */
export function selectedText(editor: Editor): string {
  const { from, to } = editor.state.selection;
  return editor.state.doc.textBetween(from, to, ' ').trim();
}
