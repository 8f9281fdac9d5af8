// School Memory's entries and threads as the server returns them, with their labels.

export type MemoryKind =
  | 'DECISION'
  | 'LESSON_LEARNED'
  | 'PROBLEM'
  | 'INTERVENTION'
  | 'OUTCOME'
  | 'INCIDENT'
  | 'NOTE';

export type MemoryVisibility = 'ALL_STAFF' | 'LEADS';

export const MEMORY_KIND_LABELS: ReadonlyArray<readonly [MemoryKind, string]> = [
  ['DECISION', 'Decision'],
  ['LESSON_LEARNED', 'Lesson learned'],
  ['PROBLEM', 'Problem'],
  ['INTERVENTION', 'What was tried'],
  ['OUTCOME', 'Outcome'],
  ['INCIDENT', 'Incident'],
  ['NOTE', 'Note'],
];

export const MEMORY_VISIBILITY_LABELS: ReadonlyArray<readonly [MemoryVisibility, string]> = [
  ['ALL_STAFF', 'All staff'],
  ['LEADS', 'Admin and leads'],
];

export const kindLabelOf = (kind: string) =>
  MEMORY_KIND_LABELS.find(([k]) => k === kind)?.[1] ?? kind;

export const visibilityLabelOf = (visibility: string) =>
  MEMORY_VISIBILITY_LABELS.find(([v]) => v === visibility)?.[1] ?? visibility;

/** Kinds that say how something turned out. */
export const KINDS_WITH_RESULT: readonly MemoryKind[] = ['INTERVENTION', 'OUTCOME', 'DECISION'];
/** Kinds a thread counts as things tried. */
export const TRIED_KINDS: readonly string[] = ['INTERVENTION', 'DECISION'];

export interface MemoryRef {
  model: string;
  id: string;
  label: string | null;
}

export interface MemoryEntry {
  id: string;
  kind: MemoryKind;
  kindLabel: string | null;
  title: string;
  body: string | null;
  excerpt: string | null;
  tags: string[];
  result: string | null;
  threadKey: string | null;
  collected: boolean;
  sourceModel: string | null;
  occurredAt: string | null;
  visibility: MemoryVisibility;
  pinned: boolean;
  canEdit: boolean;
  updatedAt: string | null;
  author: { model: string | null; name: string | null } | null;
  links: MemoryRef[];
  history: {
    at: string | null;
    byName: string | null;
    title: string | null;
    body: string | null;
  }[];
}

export interface MemoryThreadSummary {
  key: string;
  title: string;
  count: number;
  occurrences: number;
  tried: number;
  firstAt: string | null;
  lastAt: string | null;
  latestResult: string | null;
}

export interface MemoryThread {
  key: string;
  title: string;
  note: string | null;
  entries: MemoryEntry[];
}

export interface MemoryAccess {
  isAdmin: boolean;
  isLead: boolean;
}

/** What a new entry starts with, given by whoever opens the form. */
export interface MemoryDefaults {
  kind?: MemoryKind;
  title?: string;
  body?: string;
  visibility?: MemoryVisibility;
}
