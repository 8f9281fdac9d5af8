// "Edit report": the administrator's changes to one report's grades, comments and conduct.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { CONDUCT_LEVELS, PERFORMANCE_LEVELS } from '@tvh/common/config/weeklyReportStatus';
import { UPDATE_WEEKLY_REPORT } from '../api/weeklyReportDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { RichTextEditor } from '@/ui/richtext';
import { editOf, formOf, formProblem, type ReportForm } from './reportEdit';
import { studentNameOf, type WeeklyReport } from './weeklyReportRecord';
import styles from './ReportEditor.module.css';

export interface ReportEditorProps {
  report: WeeklyReport;
  onClose: () => void;
  onSaved: () => Promise<unknown> | unknown;
  now?: () => Date;
}

export function ReportEditor({
  report,
  onClose,
  onSaved,
  now = () => new Date(),
}: ReportEditorProps) {
  const client = useApolloClient();
  const { save } = useOfflineSave({ store: 'weekly_reports', reload: onSaved });
  const [form, setForm] = useState<ReportForm>(() => formOf(report));
  const [problem, setProblem] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<ReportForm>) => setForm((f) => ({ ...f, ...patch }));
  const setSubject = (i: number, patch: Partial<ReportForm['subjects'][number]>) =>
    setForm((f) => ({
      ...f,
      subjects: f.subjects.map((s, j) => (j === i ? { ...s, ...patch } : s)),
    }));

  const onSave = async () => {
    const why = formProblem(form);
    setProblem(why);
    if (why) return;
    setSaving(true);
    const { input, local } = editOf(report, form, now().toISOString());
    const saved = await save({
      mutate: () =>
        mutateOrThrow(client, UPDATE_WEEKLY_REPORT, { input }).then((data) => ({ data })),
      pickRecord: (data) => data.updateWeeklyReport as Record<string, unknown> | null,
      localRecord: local,
      successMessage: 'Weekly report saved',
    });
    setSaving(false);
    if (saved) onClose();
  };

  return (
    <KitModal
      title={`Edit report · ${studentNameOf(report) || 'Student'}`}
      onClose={onClose}
      onSave={() => void onSave()}
      saving={saving}
    >
      {problem ? (
        <p className={styles.problem} role="alert">
          {problem}
        </p>
      ) : null}
      <h3 className={styles.heading}>Subjects</h3>
      {form.subjects.length ? (
        form.subjects.map((s, i) => {
          const name = s.subjectName ? titleCase(s.subjectName, true) : 'Subject';
          return (
            <fieldset key={`${s.subjectId}-${i}`} className={styles.subject}>
              <legend>{name}</legend>
              <KitField label="Grade (%)">
                <KitInput
                  aria-label={`${name} grade`}
                  inputMode="decimal"
                  value={s.grade}
                  onChange={(e) => setSubject(i, { grade: e.target.value })}
                />
              </KitField>
              <KitField label="Performance">
                <KitSelect
                  aria-label={`${name} performance`}
                  value={s.performance}
                  placeholder="—"
                  options={PERFORMANCE_LEVELS}
                  onChange={(e) => setSubject(i, { performance: e.target.value })}
                />
              </KitField>
              <KitField label="Comment">
                <KitInput
                  aria-label={`${name} comment`}
                  maxLength={1000}
                  value={s.comment}
                  onChange={(e) => setSubject(i, { comment: e.target.value })}
                />
              </KitField>
            </fieldset>
          );
        })
      ) : (
        <p className={styles.none}>This report has no subjects.</p>
      )}
      <div className={styles.pair}>
        <KitField label="Strengths (one per line)">
          <KitTextArea
            value={form.strengths}
            onChange={(e) => set({ strengths: e.target.value })}
          />
        </KitField>
        <KitField label="Areas for improvement (one per line)">
          <KitTextArea value={form.areas} onChange={(e) => set({ areas: e.target.value })} />
        </KitField>
      </div>
      <div className={styles.block}>
        <span className={styles.label}>Teacher&apos;s comment</span>
        <RichTextEditor
          state={form.teacherComments}
          onChange={(html) => set({ teacherComments: html })}
        />
      </div>
      <div className={styles.triple}>
        <KitField label="Conduct">
          <KitSelect
            value={form.conduct}
            options={CONDUCT_LEVELS}
            onChange={(e) => set({ conduct: e.target.value })}
          />
        </KitField>
        <KitField label="Behaviour points">
          <KitInput
            inputMode="numeric"
            value={form.points}
            onChange={(e) => set({ points: e.target.value })}
          />
        </KitField>
        <KitField label="Behaviour notes">
          <KitInput value={form.notes} onChange={(e) => set({ notes: e.target.value })} />
        </KitField>
      </div>
    </KitModal>
  );
}
