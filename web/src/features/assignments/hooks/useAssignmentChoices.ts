// The choices of the assignment form for the signed-in teacher: their subjects, the class
// sections that take the chosen subject, and the terms of the school's session.
import { useCallback, useEffect, useState } from 'react';
import { DB } from '@/db';
import { classLabel } from '@tvh/common/naming/classLabel';
import { titleCase } from '@tvh/common/naming/textCase';

type Row = Record<string, unknown>;

export interface SubjectChoice {
  id: string;
  name: string;
  /** The class ids, section ids or class numbers the teacher takes the subject in. */
  classes: string[];
}

export interface SectionChoice {
  id: string;
  label: string;
}

export interface TermChoice {
  id: string;
  name: string;
  /** Before the session's current term: it can no longer be chosen. */
  past: boolean;
}

export interface AssignmentChoices {
  subjects: SubjectChoice[];
  terms: TermChoice[];
  sectionsFor: (subject: string, chosen: string) => SectionChoice[];
}

interface SectionRow {
  id: string;
  classId: string;
  classNum: string;
  label: string;
  active: boolean;
}

const str = (v: unknown) => (typeof v === 'string' || typeof v === 'number' ? String(v) : '');
const idOf = (v: unknown) => (v && typeof v === 'object' ? str((v as Row).id) : str(v));
const list = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);

function sectionOf(row: Row): SectionRow {
  const cls = (row.class ?? {}) as Row;
  const retired = (v: unknown) => str(v).toUpperCase() === 'RETIRED';
  const active = !retired(row.classStatus) && !retired(cls.status);
  const base = classLabel(cls.name, row.section);
  return {
    id: str(row.id),
    classId: str(cls.id ?? row.classId),
    classNum: str(cls.classNum),
    label: active ? base : `${base} (graduated)`,
    active,
  };
}

async function termsOfSession(schoolId: string | null): Promise<TermChoice[]> {
  const [schools, sessions, terms] = await Promise.all([
    DB.getAll('schools') as Promise<Row[]>,
    DB.getAll('sessions') as Promise<Row[]>,
    DB.getAll('terms') as Promise<Row[]>,
  ]);
  const school = schools.find((s) => str(s.id) === schoolId) ?? schools[0];
  const session =
    sessions.find((s) => str(s.id) === str(school?.sessionId)) ??
    [...sessions].sort((a, b) => Number(b.year ?? 0) - Number(a.year ?? 0))[0];
  const inSession = session ? terms.filter((t) => str(t.sessionId) === str(session.id)) : terms;
  const order = list(session?.terms).map(idOf);
  const ordered = order.length
    ? [...inSession].sort((a, b) => order.indexOf(str(a.id)) - order.indexOf(str(b.id)))
    : inSession;
  const current = Number(session?.currentTerm ?? 0);
  return ordered.map((t, i) => ({ id: str(t.id), name: str(t.name), past: i < current }));
}

export function useAssignmentChoices(teacherId: string | null, schoolId: string | null) {
  const [subjects, setSubjects] = useState<SubjectChoice[]>([]);
  const [sections, setSections] = useState<SectionRow[]>([]);
  const [terms, setTerms] = useState<TermChoice[]>([]);

  useEffect(() => {
    let live = true;
    (async () => {
      const held = teacherId
        ? ((await DB.getByField('subject_assignments', 'teacher_id', teacherId)) as Row[])
        : [];
      const names = new Map(
        ((await DB.getAll('subjects')) as Row[]).map((s) => [str(s.id), titleCase(str(s.name))]),
      );
      const bySubject = new Map<string, SubjectChoice>();
      for (const h of held) {
        const id = idOf(h.subjectId ?? h.subject);
        if (!id) continue;
        const entry = bySubject.get(id) ?? { id, name: names.get(id) ?? id, classes: [] };
        entry.classes.push(...list(h.classes).map(idOf));
        bySubject.set(id, entry);
      }
      const sectionRows = ((await DB.getAll('class_sections_with_details')) as Row[]).map(
        sectionOf,
      );
      const termRows = await termsOfSession(schoolId);
      if (!live) return;
      setSubjects([...bySubject.values()].sort((a, b) => a.name.localeCompare(b.name)));
      setSections(sectionRows.sort((a, b) => a.label.localeCompare(b.label)));
      setTerms(termRows);
    })().catch((err) => console.error('[Assignments] loading the form choices failed:', err));
    return () => {
      live = false;
    };
  }, [teacherId, schoolId]);

  const sectionsFor = useCallback(
    (subject: string, chosen: string) => {
      const classes = new Set(subjects.find((s) => s.id === subject)?.classes ?? []);
      return sections.filter(
        (s) =>
          s.id === chosen ||
          (s.active &&
            (classes.has(s.id) ||
              classes.has(s.classId) ||
              (s.classNum !== '' && classes.has(s.classNum)))),
      );
    },
    [subjects, sections],
  );

  return { subjects, terms, sectionsFor } satisfies AssignmentChoices;
}
