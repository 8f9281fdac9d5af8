// The student page's assignments tab: every assignment set to the student's class (drafts
// aside), with this student's submission state and score.
import { useEffect, useMemo, useState } from 'react';
import { useParams } from 'react-router-dom';
import { DB } from '@/db';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitSelect, KitTable } from '@/ui/kit';
import { StatusChip } from '@/ui/readOnly/ReadOnlyReports';
import { OPENS_TITLE, opensLabel, sameStatus, timeOf } from '../model/assignmentLabels';
import { scoreText, submissionChip, typeWords } from '../model/studentWork';
import { idOf } from '../model/submissionSummary';
import styles from './StudentAssignments.module.css';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

const DAY = new Intl.DateTimeFormat('en-GB', { day: 'numeric', month: 'short', year: 'numeric' });

export function StudentAssignments({ now = Date.now }: { now?: () => number }) {
  const studentId = useParams().id ?? '';
  const [student, setStudent] = useState<Loose | null | undefined>(undefined);
  const [subject, setSubject] = useState('');

  useEffect(() => {
    let live = true;
    void (DB.get('students', studentId) as Promise<Loose | null>)
      .then((row) => live && setStudent(row ?? null))
      .catch((err) => {
        console.error('[StudentAssignments] reading the student failed:', err);
        if (live) setStudent(null);
      });
    return () => {
      live = false;
    };
  }, [studentId]);

  const classId = student ? idOf(student.classId ?? student.class) : '';
  const list = useLoadFromDB<Loose>({
    store: 'assignments_with_details',
    filters: { classId, status: { isNot: 'DRAFT' } },
    orderBy: 'due_date DESC',
    pageSize: 500,
    enabled: !!classId,
  });
  const rows = useMemo(
    () => list.items.filter((a) => !sameStatus(a.status, 'DRAFT')),
    [list.items],
  );
  const subjects = useMemo(() => {
    const named = new Map<string, string>();
    for (const a of rows)
      if (a.subject?.id) named.set(a.subject.id, a.subject.name ?? a.subject.id);
    return [...named].sort((x, y) => x[1].localeCompare(y[1]));
  }, [rows]);
  const shown = subject ? rows.filter((a) => a.subject?.id === subject) : rows;
  const at = now();

  if (student === undefined || (classId && !list.firstReadDone))
    return <p className={styles.note}>Loading assignments…</p>;
  if (!classId)
    return <p className={styles.note}>This student hasn&apos;t been placed in a class.</p>;
  return (
    <section className={styles.tab}>
      <KitSelect
        aria-label="Subject"
        value={subject}
        options={[['', 'All subjects'], ...subjects]}
        onChange={(e) => setSubject(e.target.value)}
      />
      <KitTable<Loose>
        rows={shown}
        empty="No assignments for this student's class."
        columns={[
          { head: 'Title', cell: (a) => a.title },
          { head: 'Subject', cell: (a) => a.subject?.name || '—' },
          { head: 'Type', cell: (a) => typeWords(a.assignmentType ?? a.type) },
          {
            head: 'Due',
            cell: (a) => {
              const due = timeOf(a.dueDate);
              const opens = opensLabel(a.opensAt, at);
              return (
                <>
                  {due === null ? '—' : DAY.format(due)}
                  {opens ? (
                    <div className={styles.sub} title={OPENS_TITLE}>
                      {opens}
                    </div>
                  ) : null}
                </>
              );
            },
          },
          {
            head: 'Submission',
            cell: (a) => {
              const chip = submissionChip(a, studentId, at);
              return chip.tone ? (
                <StatusChip value={chip.tone}>{chip.label}</StatusChip>
              ) : (
                <span className={styles.sub}>{chip.label}</span>
              );
            },
          },
          { head: 'Score', cell: (a) => scoreText(a, studentId) },
        ]}
      />
    </section>
  );
}
