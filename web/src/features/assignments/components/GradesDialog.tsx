// Grades for a whole class at once, from the assignment list; works offline.
import { useState } from 'react';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitInput, KitModal, useNotify } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { useSaveGrades } from '../api/gradeEntries';
import { useAssignmentStudents } from '../hooks/useAssignmentStudents';
import type { GradeInput } from '../model/gradeMerge';
import { maxScoreOf, workOf } from '../model/submissionSummary';
import styles from './AssignmentDialogs.module.css';

/* eslint-disable @typescript-eslint/no-explicit-any -- store rows are loose JSON */
type Loose = Record<string, any>;

interface Given {
  score: string;
  feedback: string;
}

export function GradesDialog({
  assignment: a,
  onClose,
}: {
  assignment: Loose;
  onClose: () => void;
}) {
  const grading = useSaveGrades(String(a.id));
  const isOnline = useIsOnline();
  const notify = useNotify();
  const students = useAssignmentStudents(a);
  const max = maxScoreOf(a);
  const [given, setGiven] = useState<Record<string, Given>>({});

  const valueOf = (id: string): Given => {
    if (given[id]) return given[id];
    const entry = workOf(a, id).entry;
    return {
      score: entry?.score != null ? String(entry.score) : '',
      feedback: entry?.feedback ?? '',
    };
  };
  const change = (id: string, patch: Partial<Given>) =>
    setGiven((old) => ({ ...old, [id]: { ...valueOf(id), ...patch } }));

  const save = async () => {
    const entries: GradeInput[] = students
      .map((s) => [String(s.id), valueOf(String(s.id))] as const)
      .filter(([, v]) => v.score.trim() !== '')
      .map(([studentId, v]) => ({
        studentId,
        score: Number(v.score),
        maxScore: max,
        ...(v.feedback.trim() ? { feedback: v.feedback.trim() } : {}),
      }));
    if (entries.length === 0) return;
    const kept = await grading.run(entries, isOnline);
    if (!kept) return;
    if (kept === 'local') notify('info', 'Grades saved locally — will sync when online');
    notify('success', `${entries.length} grade(s) saved`);
    onClose();
  };

  return (
    <KitModal
      title={`Grades — ${a.title ?? ''}`}
      onClose={onClose}
      onSave={() => void save()}
      saving={grading.saving}
      saveLabel="Save Grades"
    >
      <p className={styles.muted}>Max score: {max} pts. Leave blank to skip a student.</p>
      {students.length === 0 ? (
        <p className={styles.muted}>No students in this class take the subject.</p>
      ) : (
        <div className={styles.gradeRows}>
          {students.map((s) => {
            const id = String(s.id);
            const name = displayName(s) || '—';
            const v = valueOf(id);
            return (
              <div key={id} className={styles.gradeRow}>
                <span>
                  {name}
                  {s.studentId ? <span className={styles.muted}> #{s.studentId}</span> : null}
                </span>
                <KitInput
                  type="number"
                  min={0}
                  max={max}
                  aria-label={`Score for ${name}`}
                  placeholder="—"
                  value={v.score}
                  onChange={(e) => change(id, { score: e.target.value })}
                />
                <KitInput
                  aria-label={`Feedback for ${name}`}
                  placeholder="Good work…"
                  title="Feedback (optional)"
                  value={v.feedback}
                  onChange={(e) => change(id, { feedback: e.target.value })}
                />
              </div>
            );
          })}
        </div>
      )}
    </KitModal>
  );
}
