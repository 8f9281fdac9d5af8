import type {
  LearningModuleItemOptionsAnswer,
  MyLearningContentAnswer,
} from '@/sync/answers.generated';
// Learning content's rules as the page shows them: grade ranges, the state badge, which
// actions a card offers, and the form as the server's input.

export type ContentType = 'FACT' | 'IMAGE' | 'VIDEO' | 'BOOK' | 'MODULE';

export const CONTENT_TYPES: ReadonlyArray<readonly [ContentType, string]> = [
  ['FACT', 'Fact'],
  ['IMAGE', 'Image'],
  ['VIDEO', 'Video'],
  ['BOOK', 'Book'],
  ['MODULE', 'Module'],
];

export const READING_LEVELS = ['Beginner', 'Intermediate', 'Advanced'] as const;

export const MAX_MODULE_ITEMS = 50;

/** A content entry as the school's list answers it. */
export type LearningContent = MyLearningContentAnswer['myLearningContent']['items'][number];

/** An entry a module may hold, as the search for items answers it. */
export type ModuleItem = LearningModuleItemOptionsAnswer['myLearningContent']['items'][number];

export interface ContentForm {
  type: ContentType;
  title: string;
  author: string;
  category: string;
  body: string;
  mediaUrl: string;
  bookAssetUrl: string;
  duration: string;
  pages: string;
  /** "" is "Any". */
  gradeFrom: string;
  gradeTo: string;
  readingLevel: string;
  tags: string;
  moduleItems: ModuleItem[];
}

export const EMPTY_FORM: ContentForm = {
  type: 'FACT',
  title: '',
  author: '',
  category: '',
  body: '',
  mediaUrl: '',
  bookAssetUrl: '',
  duration: '',
  pages: '',
  gradeFrom: '',
  gradeTo: '',
  readingLevel: '',
  tags: '',
  moduleItems: [],
};

const str = (v: string | null | undefined) => v ?? '';
const num = (v: number | null | undefined) => (typeof v === 'number' ? String(v) : '');

export function formOf(c: LearningContent): ContentForm {
  return {
    type: contentTypeOf(c.type),
    title: str(c.title),
    author: str(c.author),
    category: str(c.category),
    body: str(c.body),
    mediaUrl: str(c.mediaUrl),
    bookAssetUrl: str(c.bookAssetUrl),
    duration: str(c.duration),
    pages: num(c.pages),
    gradeFrom: num(c.gradeFrom),
    gradeTo: num(c.gradeTo),
    readingLevel: str(c.readingLevel),
    tags: (c.tags ?? []).join(', '),
    moduleItems: c.items ?? [],
  };
}

export const typeLabel = (type: string | null) =>
  CONTENT_TYPES.find(([k]) => k === type)?.[1] ?? type ?? '';

/** The content's type as the form offers it; one the form does not know opens as a fact. */
const contentTypeOf = (type: string | null): ContentType =>
  CONTENT_TYPES.find(([k]) => k === type)?.[0] ?? 'FACT';

export const gradeName = (grade: number) => (grade <= 0 ? 'Early years' : `Grade ${grade}`);

const gradeOfText = (v: string): number | null => (v === '' ? null : Number(v));

/** "All grades", "Grade 2", "Early years to grade 7", …; an open end counts as 0 or 12. */
export function gradeRangeText(from: number | null, to: number | null): string {
  if (from === null && to === null) return 'All grades';
  const start = from ?? 0;
  const end = to ?? 12;
  if (start === end) return gradeName(start);
  return `${gradeName(start)} to ${gradeName(end).toLowerCase()}`;
}

export const INVERTED_RANGE = "'From grade' must not be above 'To grade'.";

export function gradeRangeProblem(form: ContentForm): string | null {
  const from = gradeOfText(form.gradeFrom);
  const to = gradeOfText(form.gradeTo);
  return from !== null && to !== null && from > to ? INVERTED_RANGE : null;
}

export const formGradeRange = (form: ContentForm) =>
  gradeRangeText(gradeOfText(form.gradeFrom), gradeOfText(form.gradeTo));

export type StateBadge = 'Published' | 'Awaiting approval' | 'Changes asked' | 'Draft';

export function stateBadge(c: Pick<LearningContent, 'isPublished' | 'reviewStatus'>): StateBadge {
  if (c.isPublished) return 'Published';
  if (c.reviewStatus === 'PENDING') return 'Awaiting approval';
  if (c.reviewStatus === 'REJECTED') return 'Changes asked';
  return 'Draft';
}

export type CardAction =
  | 'Take down'
  | 'Submit for approval'
  | 'Publish'
  | 'Unpublish'
  | 'Send back';

/** The state actions a card offers besides "Edit" and "Delete". */
export function cardActions(
  c: Pick<LearningContent, 'isPublished' | 'reviewStatus'>,
  asTeacher: boolean,
): CardAction[] {
  if (asTeacher) {
    if (c.isPublished) return ['Take down'];
    return c.reviewStatus === 'PENDING' ? [] : ['Submit for approval'];
  }
  if (c.isPublished) return ['Unpublish'];
  return c.reviewStatus === 'PENDING' ? ['Publish', 'Send back'] : ['Publish'];
}

/** The note shown on content sent back to its author. */
export function adminNote(
  c: Pick<LearningContent, 'isPublished' | 'reviewStatus' | 'reviewNote'>,
): string | null {
  if (c.isPublished || c.reviewStatus !== 'REJECTED' || !c.reviewNote) return null;
  return `Admin's note: ${c.reviewNote}`;
}

export const splitTags = (text: string) =>
  text
    .split(',')
    .map((t) => t.trim())
    .filter(Boolean);

/** Whether the form may be saved, and why not (for the save button's title). */
export function saveBlock(form: ContentForm): { blocked: boolean; title?: string } {
  if (form.type === 'MODULE' && form.moduleItems.length === 0)
    return { blocked: true, title: 'Add at least one item to the module' };
  return { blocked: !form.title.trim() || gradeRangeProblem(form) !== null };
}

/** The form as `LearningContentInput`: empty texts and an empty page count left out. */
export function contentInputOf(form: ContentForm): Record<string, unknown> {
  const input: Record<string, unknown> = {
    type: form.type,
    title: form.title.trim(),
  };
  const texts = ['author', 'category', 'body', 'mediaUrl', 'bookAssetUrl', 'duration'] as const;
  for (const key of texts) {
    const value = form[key].trim();
    if (value) input[key] = value;
  }
  if (form.pages.trim() !== '') input.pages = Number(form.pages);
  input.gradeFrom = gradeOfText(form.gradeFrom);
  input.gradeTo = gradeOfText(form.gradeTo);
  if (form.readingLevel) input.readingLevel = form.readingLevel;
  input.tags = splitTags(form.tags);
  if (form.type === 'MODULE') input.items = form.moduleItems.map((i) => i.id);
  return input;
}

export interface LearningSubject {
  key: string;
  label: string;
}

/** The subjects offered, with a stored key the server no longer lists kept choosable. */
export function subjectOptions(
  subjects: LearningSubject[],
  stored: string,
): ReadonlyArray<readonly [string, string]> {
  const options = subjects.map((s) => [s.key, s.label] as const);
  if (stored && !subjects.some((s) => s.key === stored))
    return [[stored, `${stored} (old category, pick a subject)`], ...options];
  return options;
}

export const subjectLabel = (subjects: LearningSubject[], key: string) =>
  subjects.find((s) => s.key === key)?.label ?? key;

/** The item search's answers: not in the module, not the module, at most 8. */
export function itemChoices(
  options: ModuleItem[],
  form: ContentForm,
  selfId: string | null,
): ModuleItem[] {
  const taken = new Set(form.moduleItems.map((i) => i.id));
  return options.filter((o) => !taken.has(o.id) && o.id !== selfId).slice(0, 8);
}

export function moveItem(items: ModuleItem[], index: number, by: -1 | 1): ModuleItem[] {
  const to = index + by;
  if (to < 0 || to >= items.length) return items;
  const next = [...items];
  [next[index], next[to]] = [next[to], next[index]];
  return next;
}
