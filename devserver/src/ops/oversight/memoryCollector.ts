import type { App } from '../../appTypes.js';
import { personName } from '../../ledger/ledger.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { ACTIONS } from '../analytics/healthReportMaking.js';
import { trimmedText } from '../platform/input.js';
import { QUALITY_ACTIONS } from '../lessons/qualityActions.js';
import { withoutScripts } from '../../richText.js';
import { INCIDENTS } from './continuity.js';
import { OPS_ITEMS } from './opsItemStore.js';
import { joinThread, MEMORY } from './schoolMemory.js';

// School Memory collects what the school closed: operations items, continuity incidents, health
// report actions, teaching follow-ups and alerts handled with a note. On the write that closes a record, whichever
// path made it (a screen, a push, the server's own check), the record becomes one entry for the
// administrator and leads. A record closed again after a reopening changes its one entry and the
// earlier version is kept. Discipline records are never collected, and students' names are
// taken out of what is.

interface Source {
  store: string;
  model: string;
  /** The record is closed in a way worth keeping. */
  closed(d: RecordData): boolean;
  entry(
    d: RecordData,
    app: App,
  ): {
    kind: string;
    title: string;
    body: string;
    result: string | null;
    by: string | null;
    at: string | null;
    tags: string[];
  };
}

const text = (v: unknown) => trimmedText(v);
const lastNote = (d: RecordData) => {
  const history = Array.isArray(d.history) ? (d.history as RecordData[]) : [];
  return [...history].reverse().find((h) => text(h.text))?.text as string | undefined;
};
/** The name of the person behind an id: a member of staff, or the administrator. */
const nameOfPerson = (app: App, id: unknown) => {
  if (typeof id !== 'string' || !id) return null;
  for (const store of ['teachers', 'non_teaching_staff']) {
    const rec = app.records.get(store, id);
    if (rec) return personName(rec.data) || null;
  }
  return app.records.get('schools', id) ? 'Admin' : null;
};
const paragraph = (s: string) =>
  s ? `<p>${s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')}</p>` : '';

/** What is collected, and how each closed record reads as an entry. */
export const MEMORY_SOURCES: readonly Source[] = [
  {
    store: OPS_ITEMS,
    model: 'OpsItem',
    // Marked done by a person, or closed unfixed with a reason; the check's own closings are
    // the records catching up and teach nothing.
    closed: (d) =>
      (d.status === 'RESOLVED' && d.resolvedHow === 'BY_HAND') || d.status === 'DISMISSED',
    entry: (d) => ({
      kind: 'PROBLEM',
      title: text(d.title) || 'An operations item',
      body: paragraph(text(d.detail) || text(d.description)),
      result:
        (d.status === 'DISMISSED' ? 'Closed unfixed' : 'Marked done') +
        (lastNote(d) ? `: ${text(lastNote(d))}` : '.'),
      by: text(d.closedByName) || null,
      at: text(d.resolvedAt) || null,
      tags: ['operations'],
    }),
  },
  {
    store: INCIDENTS,
    model: 'ContinuityIncident',
    closed: (d) => d.status === 'CLOSED',
    entry: (d) => ({
      kind: 'INCIDENT',
      title: text(d.title) || 'An incident',
      body: paragraph(text(d.summary)),
      result: text(d.summary).split(/\n/)[0].slice(0, 500) || null,
      by: text(d.closedByName) || null,
      at: text(d.closedAt) || null,
      tags: ['continuity'],
    }),
  },
  {
    store: ACTIONS,
    model: 'HealthReportAction',
    closed: (d) => d.status === 'DONE' || d.status === 'DROPPED',
    entry: (d) => ({
      kind: 'INTERVENTION',
      title: text(d.title) || 'A health report action',
      body: paragraph(text(d.detail) ? `For: ${text(d.detail)}` : ''),
      result:
        (d.status === 'DONE' ? 'Done' : 'Dropped') +
        (text(d.outcome) ? `: ${text(d.outcome)}` : '.'),
      by: text(d.closedByName) || null,
      at: text(d.closedAt) || null,
      tags: ['health report'],
    }),
  },
  {
    store: QUALITY_ACTIONS,
    model: 'QualityAction',
    // A teaching follow-up done or dropped: what was tried after an observation or a weak topic.
    closed: (d) => d.status === 'DONE' || d.status === 'DROPPED',
    entry: (d, app) => ({
      kind: 'INTERVENTION',
      title: text(d.title) || 'A teaching follow-up',
      body:
        paragraph(text(d.contextLabel) ? `For: ${text(d.contextLabel)}` : '') +
        withoutScripts(text(d.detail)),
      result:
        (d.status === 'DONE' ? 'Done' : 'Dropped') +
        (text(d.outcome) ? `: ${text(d.outcome)}` : '.'),
      by: nameOfPerson(app, d.closedById),
      at: text(d.closedAt) || null,
      tags: ['teaching'],
    }),
  },
  {
    store: 'school_alerts',
    model: 'SchoolAlert',
    // An alert is kept only when whoever handled it said something about it.
    closed: (d) =>
      ['ACKNOWLEDGED', 'DISMISSED', 'RESOLVED'].includes(String(d.status)) && !!text(d.note),
    entry: (d) => ({
      kind: 'PROBLEM',
      title: text(d.title) || 'An early warning',
      body: paragraph(text(d.summary)),
      result: text(d.note),
      by: text(d.handledByName) || null,
      at: text(d.handledAt) || null,
      tags: ['early warning'],
    }),
  },
];

const escapeRe = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/**
 * Takes the school's students' names out: full names first, then first and last names alone. A
 * name is matched whole, letters with accents and tone marks included ("Adé", "Ọlá"), however
 * the text composed them.
 */
export function withoutStudentNames(app: App, school: string, texts: string[]): string[] {
  const names = new Set<string>();
  for (const s of app.records.list('students', { school })) {
    const full = personName(s.data).normalize('NFC');
    if (full) names.add(full);
    for (const part of [s.data.firstName, s.data.lastName, s.data.otherNames])
      if (text(part).length > 1) names.add(text(part).normalize('NFC'));
  }
  const ordered = [...names].sort((a, b) => b.length - a.length);
  if (!ordered.length) return texts;
  const letter = '[\\p{L}\\p{M}\\p{N}_]';
  const re = new RegExp(`(?<!${letter})(${ordered.map(escapeRe).join('|')})(?!${letter})`, 'giu');
  return texts.map((t) => t.normalize('NFC').replace(re, 'a student'));
}

function collect(app: App, source: Source, saved: StoredRecord) {
  const school = saved.school;
  if (!school) return;
  const e = source.entry(saved.data, app);
  const [title, body, result] = withoutStudentNames(app, school, [e.title, e.body, e.result ?? '']);
  const link = { model: source.model, id: saved.id, label: title };
  const kept = app.records
    .list(MEMORY, { school })
    .find(
      (m) =>
        m.data.collected === true &&
        Array.isArray(m.data.links) &&
        (m.data.links as RecordData[]).some((l) => l.model === source.model && l.id === saved.id),
    );
  const content = {
    kind: e.kind,
    title: title.slice(0, 200),
    body,
    result: result.slice(0, 500) || null,
    occurredAt: e.at ?? saved.data.updatedAt ?? null,
    author: { model: 'School', id: null, name: e.by },
  };
  if (kept) {
    // Closed again after a reopening: the one entry follows, the earlier version is kept.
    const history = [
      ...(Array.isArray(kept.data.history) ? kept.data.history : []),
      { at: content.occurredAt, byName: e.by, title: kept.data.title, body: kept.data.body },
    ];
    app.writer.update(kept, { ...content, history });
    return;
  }
  const threadKey = joinThread(app, school, source.model, saved.id);
  app.writer.create(MEMORY, school, {
    ...content,
    tags: e.tags,
    visibility: 'LEADS',
    threadKey,
    collected: true,
    sourceModel: source.model,
    pinned: false,
    links: [link],
    history: [],
  });
}

/** Hears every write and collects a record at the write that closes it. */
export function collectSchoolMemory(app: App): void {
  app.writer.onWrite((saved, before) => {
    const source = MEMORY_SOURCES.find((s) => s.store === saved.store);
    if (!source || saved.deleted || !source.closed(saved.data)) return;
    if (before && !before.deleted && source.closed(before.data)) return;
    collect(app, source, saved);
  });
}
