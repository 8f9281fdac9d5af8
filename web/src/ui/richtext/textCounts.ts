import type { Node as ProseMirrorNode } from '@tiptap/pm/model';

export interface TextCounts {
  char: number;
  words: number;
}

/** Counts of a plain text: its length, and its runs of non-space characters. */
export function countText(text: string): TextCounts {
  const trimmed = text.trim();
  return { char: text.length, words: trimmed === '' ? 0 : trimmed.split(/\s+/).length };
}

/**
 * Counts of a document: all its text run together with nothing between blocks, so two
 * paragraphs "Hello" and "World" are 10 characters and one word.
 */
export function countDocument(doc: ProseMirrorNode): TextCounts {
  return countText(doc.textContent);
}
