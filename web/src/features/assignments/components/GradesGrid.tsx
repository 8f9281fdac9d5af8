// Grading the whole class at once: one row per student who takes the subject, prefilled with
// the grades already given; only the rows with a score are sent.
import { useState } from 'react';
import { KitButton, KitInput } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { StudentAvatar } from '@/ui/students/StudentAvatar';
import { idOf } from '../model/submissionSummary';
import styles from './GradesGrid.module.css';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

export interface GridRow {
  studentId: string;
  score: string;
  feedback: string;
}

export interface GradesGridProps {
  students: readonly Loose[];
  gradeEntries: readonly Loose[];
  maxScore: number;
  /** The teacher may save; the read-only view shows the grades alone. */
  teacher: boolean;
  isOnline: boolean;
  /** Sends the rows with a score; resolves whether they were saved. */
  onSave: (rows: GridRow[]) => Promise<boolean>;
}

type Typed = Record<string, { score?: string; feedback?: string }>;

export function GradesGrid({
  students,
  gradeEntries,
  maxScore,
  teacher,
  isOnline,
  onSave,
}: GradesGridProps) {
  const [typed, setTyped] = useState<Typed>({});
  const [saving, setSaving] = useState(false);
  const entryOf = (id: string) => gradeEntries.find((e) => idOf(e.student ?? e.studentId) === id);

  // What a row holds: what was typed, else the grade already given.
  const valueOf = (id: string, field: 'score' | 'feedback'): string => {
    const own = typed[id]?.[field];
    if (own !== undefined) return own;
    const held = entryOf(id)?.[field];
    return held === null || held === undefined ? '' : String(held);
  };

  const type = (id: string, field: 'score' | 'feedback', value: string) =>
    setTyped((t) => ({ ...t, [id]: { ...t[id], [field]: value } }));

  const save = async () => {
    const rows = students
      .map((st) => String(st.id))
      .map((id) => ({
        studentId: id,
        score: valueOf(id, 'score'),
        feedback: valueOf(id, 'feedback'),
      }))
      .filter((row) => row.score.trim() !== '');
    if (rows.length === 0) return;
    setSaving(true);
    try {
      if (await onSave(rows)) setTyped({});
    } finally {
      setSaving(false);
    }
  };

  return (
    <section>
      <h2 className={styles.heading}>Grade all students — {students.length} total</h2>
      <table className={styles.grid}>
        <thead>
          <tr>
            <th>Student</th>
            <th>Score (of {maxScore})</th>
            <th>Feedback</th>
          </tr>
        </thead>
        <tbody>
          {students.map((st) => {
            const id = String(st.id);
            const name = displayName(st);
            return (
              <tr key={id} className={entryOf(id) ? styles.graded : undefined}>
                <td>
                  <div className={styles.who}>
                    <StudentAvatar student={st} />
                    <span>
                      {name}
                      {st.studentId ? <span className={styles.muted}> {st.studentId}</span> : null}
                    </span>
                  </div>
                </td>
                <td>
                  <KitInput
                    type="number"
                    min={0}
                    max={maxScore}
                    aria-label={`Grid score for ${name}`}
                    placeholder="—"
                    disabled={!teacher}
                    value={valueOf(id, 'score')}
                    onChange={(e) => type(id, 'score', e.target.value)}
                  />
                </td>
                <td>
                  <KitInput
                    aria-label={`Grid feedback for ${name}`}
                    placeholder="Feedback"
                    disabled={!teacher}
                    value={valueOf(id, 'feedback')}
                    onChange={(e) => type(id, 'feedback', e.target.value)}
                  />
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      {teacher ? (
        <KitButton
          busy={saving}
          disabled={!isOnline}
          onClick={() => void save()}
          busyLabel="Saving all…"
        >
          Save all grades
        </KitButton>
      ) : null}
    </section>
  );
}
