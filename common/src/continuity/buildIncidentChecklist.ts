import {
  CONTINUITY_CHECKLIST,
  type ContinuityLink,
  type ContinuityPhase,
} from '../config/continuity';

export interface ContinuityChecklistItem {
  key: string;
  label: string;
  phase: ContinuityPhase;
  kind: string | null;
  link: ContinuityLink | null;
  done: boolean;
  doneAt: string | null;
  doneByName: string | null;
  note: string | null;
  changedAt: string | null;
}

export interface ContinuityTemplateEntry {
  kind: string;
  label?: string;
  items: {
    key: string;
    label: string;
    phase: ContinuityPhase;
    kind?: string | null;
    link?: string | null;
  }[];
}

const fresh = (
  key: string,
  label: string,
  phase: ContinuityPhase,
  kind: string | null,
  link: string | null | undefined,
): ContinuityChecklistItem => ({
  key,
  label,
  phase,
  kind,
  link: (link ?? null) as ContinuityLink | null,
  done: false,
  doneAt: null,
  doneByName: null,
  note: null,
  changedAt: null,
});

/**
 * The items a new incident of the given kinds starts with, kind by kind in the order given. A
 * school's template, when one is known, replaces the built-in table. Keys already present in
 * `taken` (an incident's existing items) are left out, so adding a kind never doubles an item.
 */
export function buildIncidentChecklist(
  kinds: readonly string[],
  template: readonly ContinuityTemplateEntry[] | null | undefined,
  taken: Iterable<string> = [],
): ContinuityChecklistItem[] {
  const seen = new Set(taken);
  const out: ContinuityChecklistItem[] = [];
  const entries = template && template.length > 0 ? template : null;
  for (const kind of kinds) {
    const source = entries
      ? (entries.find((t) => t.kind === kind)?.items ?? []).map((i) =>
          fresh(i.key, i.label, i.phase, i.kind || kind, i.link),
        )
      : CONTINUITY_CHECKLIST.filter((i) => i.kind === kind).map((i) =>
          fresh(i.key, i.label, i.phase, kind, i.link),
        );
    for (const candidate of source) {
      if (seen.has(candidate.key)) continue;
      seen.add(candidate.key);
      out.push(candidate);
    }
  }
  return out;
}
