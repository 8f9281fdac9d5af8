// Flashcards and summaries of a week: how many week cards the page shows, what each says, and
// the cards an editor saves.
import { counted } from '@tvh/common/naming/counted';
import { plainSnippet } from './noteModel';

type Row = Record<string, unknown>;

export interface Flashcard {
  front: string;
  back: string;
  order: number;
}

export interface EditorCard {
  front: string;
  back: string;
}

/** Weeks 1 to the highest of 1, the aids' weeks and the notes' weeks. */
export function weekCount(aidWeeks: (number | null)[], noteWeeks: (number | null)[]): number {
  return Math.max(1, ...[...aidWeeks, ...noteWeeks].map((w) => (w === null ? 0 : Number(w) || 0)));
}

export function flashcardsOf(row: Row | null | undefined): Flashcard[] {
  const list = Array.isArray(row?.keyPoints) ? (row.keyPoints as Row[]) : [];
  return list.map((c, i) => ({
    front: String(c?.front ?? ''),
    back: String(c?.back ?? ''),
    order: Number.isFinite(Number(c?.order)) ? Number(c.order) : i,
  }));
}

export const keyPointsLine = (row: Row | null | undefined) => {
  const n = flashcardsOf(row).length;
  return row && n ? counted(n, 'flashcard') : 'No key points yet';
};

export const summaryLine = (row: Row | null | undefined) =>
  plainSnippet(typeof row?.content === 'string' ? row.content : '') || 'No summary yet';

/**
 * The cards to save: trimmed, numbered by their place in the editor (before empty ones are
 * dropped), and only those with both a front and a back.
 */
export function cardsToSave(cards: EditorCard[]): Flashcard[] {
  return cards
    .map((c, order) => ({ front: c.front.trim(), back: c.back.trim(), order }))
    .filter((c) => c.front && plainSnippet(c.back));
}

export const NO_CARDS = 'Add at least one flashcard with both a front and a back.';
