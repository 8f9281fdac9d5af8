// School Memory's entries and threads as the server returns them, with their labels.
import type { MemoryThreadAnswer } from '@/sync/answers.generated';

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

export const kindLabelOf = (kind: string | null) =>
  MEMORY_KIND_LABELS.find(([k]) => k === kind)?.[1] ?? kind ?? '';

export const visibilityLabelOf = (visibility: string | null) =>
  MEMORY_VISIBILITY_LABELS.find(([v]) => v === visibility)?.[1] ?? visibility ?? '';

/** The kind a stored or chosen value names, or null when it names none of ours. */
export const memoryKindOf = (value: unknown): MemoryKind | null =>
  MEMORY_KIND_LABELS.find(([k]) => k === value)?.[0] ?? null;

export const memoryVisibilityOf = (value: unknown): MemoryVisibility | null =>
  MEMORY_VISIBILITY_LABELS.find(([v]) => v === value)?.[0] ?? null;

/** Kinds that say how something turned out. */
export const KINDS_WITH_RESULT: readonly MemoryKind[] = ['INTERVENTION', 'OUTCOME', 'DECISION'];
/** Kinds a thread counts as things tried. */
export const TRIED_KINDS: readonly (string | null)[] = ['INTERVENTION', 'DECISION'];

export interface MemoryRef {
  model: string;
  id: string;
  label: string | null;
}

/** An entry as School Memory's documents read it (they all select the same fields). */
export type MemoryEntry = MemoryThread['entries'][number];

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

export type MemoryThread = NonNullable<MemoryThreadAnswer['memoryThread']>;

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
