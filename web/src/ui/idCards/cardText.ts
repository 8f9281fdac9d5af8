// How names, colours and file names come out on the cards and the files made of them.
import type { IdCard } from './cardTypes';

/** Lower case, then a capital at the start and after a space, hyphen or apostrophe. */
export function nameCase(text: unknown): string {
  const lower = (typeof text === 'string' ? text : '').trim().toLowerCase();
  return lower.replace(/(^|[\s\-'])(\p{L})/gu, (_m, before: string, letter: string) => {
    return before + letter.toUpperCase();
  });
}

const trimmed = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

/** The name printed on a card: first and last name, staff with their title in front. */
export function cardName(card: IdCard): string {
  const name = nameCase(`${trimmed(card.firstName)} ${trimmed(card.lastName)}`.trim());
  if (card.kind === 'staff' && trimmed(card.title)) return `${trimmed(card.title)} ${name}`;
  return name;
}

/** The initials shown where a card has no photo. */
export function cardInitials(card: IdCard): string {
  const first = trimmed(card.firstName).charAt(0);
  const last = trimmed(card.lastName).charAt(0);
  return `${first}${last}`.toUpperCase() || '?';
}

export const DEFAULT_THEME = '#0d9488';

/** The school's branding colour when it is a full hexadecimal colour, else the default teal. */
export function themeColour(value: unknown): string {
  return typeof value === 'string' && /^#[0-9a-f]{6}$/i.test(value) ? value : DEFAULT_THEME;
}

/** Every run of characters other than letters, digits, "_" and "-" becomes "-", ends trimmed. */
export function cleanFilePart(text: string): string {
  return text.replace(/[^A-Za-z0-9_-]+/g, '-').replace(/^-+|-+$/g, '');
}

function rawFilePart(card: IdCard): string {
  const studentId = card.kind === 'staff' ? '' : trimmed(card.studentId).toUpperCase();
  if (cleanFilePart(studentId)) return cleanFilePart(studentId);
  const names = [trimmed(card.firstName), trimmed(card.lastName)].filter(Boolean).join('-');
  if (cleanFilePart(names)) return cleanFilePart(names);
  return card.kind === 'staff' ? 'staff' : 'student';
}

/** One file part per card, in order; a repeated part gets "-2", "-3", … */
export function cardFileParts(cards: readonly IdCard[]): string[] {
  const seen = new Map<string, number>();
  return cards.map((card) => {
    const part = rawFilePart(card);
    const count = (seen.get(part) ?? 0) + 1;
    seen.set(part, count);
    return count === 1 ? part : `${part}-${count}`;
  });
}

/** The base of a download's file name. */
export function cardFileBase(cards: readonly IdCard[]): string {
  if (cards.length === 1) {
    const part = cardFileParts(cards)[0];
    return `${cards[0].kind === 'staff' ? 'staff-' : ''}id-card-${part}`;
  }
  const staff = cards.length > 0 && cards.every((c) => c.kind === 'staff');
  return `${staff ? 'staff' : 'student'}-id-cards-${cards.length}`;
}

/** The PDF's title: staff when every card is a staff card. */
export function cardDocumentTitle(cards: readonly IdCard[]): string {
  return cards.length > 0 && cards.every((c) => c.kind === 'staff')
    ? 'Staff ID cards'
    : 'Student ID cards';
}
