import type { App } from '../appTypes.js';
import type { RecordData } from '../records.js';
import { sentPeriodOf } from '../ops/reports/midTermBuild.js';
import { subjectCountOf } from '../ops/staff/teacherSubjects.js';

/** Children of each record, by its id; `source` names the store they are read from. */
type Children = ((app: App, school: string) => Map<string, RecordData[]>) & { source?: string };

/** Live records of a store grouped by the id they refer to under `field`. */
function byReference(store: string, field: string): Children {
  const children: Children = (app, school) => {
    const map = new Map<string, RecordData[]>();
    for (const rec of app.records.list(store, { school })) {
      const ref = rec.data[field];
      if (typeof ref !== 'string') continue;
      const list = map.get(ref);
      if (list) list.push(rec.data);
      else map.set(ref, [rec.data]);
    }
    return map;
  };
  children.source = store;
  return children;
}

interface Derived {
  field: string;
  children: Children;
  value: (children: RecordData[], record: RecordData) => RecordData[string];
}

/**
 * Fields the selections ask for that the server works out from other records rather than
 * keeps: a class's sections, a section's student count, a session's term count, a term's
 * CASS components, a teacher's questions and counts, a question set's marked scripts, a mid-term
 * report's covered window. A value the record holds itself always wins.
 */
const DERIVED: Record<string, Derived[]> = {
  classes: [
    {
      field: 'sections',
      children: byReference('class_sections', 'class'),
      value: (list) => list.map((s) => ({ id: s.id, section: s.section ?? null })),
    },
  ],
  class_sections: [
    { field: 'noOfStudents', children: byReference('students', 'class'), value: (l) => l.length },
  ],
  teachers: [
    {
      field: 'questions',
      children: byReference('questions', 'teacher'),
      value: (list) => list.map((q) => ({ id: q.id })),
    },
    {
      field: 'noOfQuestions',
      children: byReference('questions', 'teacher'),
      value: (l) => l.length,
    },
    {
      field: 'noOfSubjects',
      children: () => new Map(),
      value: (_l, teacher) => subjectCountOf(teacher.subjects),
    },
  ],
  questions: [
    {
      field: 'noOfGrades',
      children: byReference('grade_records', 'question'),
      value: (list) => list.filter((g) => g._deleted !== true).length,
    },
    // The drafts banner reads the class level under the name the write input gives it.
    { field: 'class', children: () => new Map(), value: (_l, set) => set.classNum ?? null },
    // Whether any question of the set carries a flag nobody has resolved yet.
    { field: 'hasOpenFlags', children: () => new Map(), value: (_l, set) => hasOpenFlag(set) },
  ],
  sessions: [
    { field: 'noOfTerms', children: byReference('terms', 'session'), value: (l) => l.length },
  ],
  terms: [
    {
      field: 'cass',
      children: byReference('cass', 'term'),
      value: (list) =>
        list.map((c) => ({ id: c.id, name: c.name ?? null, percentage: c.percentage ?? null })),
    },
  ],
  // A report keeps its covered window as two days; the school's computers are sent one object.
  mid_term_reports: [
    { field: 'midTermPeriod', children: () => new Map(), value: (_l, r) => sentPeriodOf(r) },
  ],
};

const listOf = (v: unknown): RecordData[] =>
  Array.isArray(v) ? v.filter((x): x is RecordData => !!x && typeof x === 'object') : [];

function hasOpenFlag(set: RecordData): boolean {
  return listOf(set.sections).some((section) =>
    listOf(section.questions).some((q) => listOf(q.flags).some((f) => f.resolved !== true)),
  );
}

export function withDerivedFields(app: App, store: string, school: string, records: RecordData[]) {
  const rules = DERIVED[store];
  if (!rules || records.length === 0) return records;
  const computed = rules.map((rule) => ({ rule, children: rule.children(app, school) }));
  return records.map((r) => {
    const out = { ...r };
    for (const { rule, children } of computed)
      if (out[rule.field] === undefined)
        out[rule.field] = rule.value(children.get(String(r.id)) ?? [], r);
    return out;
  });
}

/** The stores a page of `store` reads whole to work out its derived fields. */
export function derivedSources(store: string): string[] {
  return (DERIVED[store] ?? []).flatMap((rule) =>
    rule.children.source ? [rule.children.source] : [],
  );
}
