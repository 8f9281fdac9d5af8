// Grades for a whole class at once, from the assignment list; works offline.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { DB } from '../../../db';
import { BULK_UPSERT_GRADE_ENTRIES } from '../../../sync/operations/assignmentDocuments';
import { useIsOnline } from '../../../ui/data/onlineFlag';
import { mutateOrThrow } from '../../../ui/data/serverCall';
import { isConnectionLoss } from '../../../ui/data/serverErrorText';
import { KitInput, KitModal, useNotify } from '../../../ui/kit';
import { displayName } from '../../../ui/naming/personName';
import { useAssignmentStudents } from '../hooks/useAssignmentStudents';
import { mergeGradeEntries, replaceGradeEntries, type GradeInput } from '../model/gradeMerge';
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
  const client = useApolloClient();
  const isOnline = useIsOnline();
  const notify = useNotify();
  const students = useAssignmentStudents(a);
  const max = maxScoreOf(a);
  const [given, setGiven] = useState<Record<string, Given>>({});
  const [saving, setSaving] = useState(false);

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

  const saveLocally = async (entries: GradeInput[]) => {
    const row = (await DB.get('assignments', String(a.id))) as Loose | null;
    if (!row) throw new Error('Assignment not found');
    const now = new Date().toISOString();
    await DB.put(
      'assignments',
      {
        ...row,
        gradeEntries: mergeGradeEntries(row.gradeEntries, entries, now),
        updatedAt: now,
      } as never,
      true,
    );
    notify('info', 'Grades saved locally — will sync when online');
  };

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
    setSaving(true);
    try {
      if (!isOnline) await saveLocally(entries);
      else {
        try {
          const data = await mutateOrThrow<{ bulkUpsertGradeEntries: Loose[] }>(
            client,
            BULK_UPSERT_GRADE_ENTRIES,
            { assignmentId: a.id, entries },
          );
          const row = (await DB.get('assignments', String(a.id))) as Loose | null;
          if (row)
            await DB.put(
              'assignments',
              {
                ...row,
                gradeEntries: replaceGradeEntries(
                  row.gradeEntries,
                  data.bulkUpsertGradeEntries ?? [],
                ),
                updatedAt: new Date().toISOString(),
              } as never,
              false,
            );
        } catch (err) {
          if (!isConnectionLoss(err)) throw err;
          await saveLocally(entries);
        }
      }
      notify('success', `${entries.length} grade(s) saved`);
      onClose();
    } catch (err) {
      notify('error', err instanceof Error && err.message ? err.message : 'Failed to save grades');
    } finally {
      setSaving(false);
    }
  };

  return (
    <KitModal
      title={`Grades — ${a.title ?? ''}`}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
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
