// The mid-term editor: one student's first half of term, written by hand, saved as a draft or
// submitted. It takes the place of the cards until it is saved or cancelled.
import { ArrowLeft } from 'lucide-react';
import { useState } from 'react';
import { CONDUCT_LEVELS, PERFORMANCE_LEVELS } from '../../../config/weeklyReportStatus';
import { KitButton, KitField, KitInput, KitSelect, KitTextArea } from '../../../ui/kit';
import { LIMITS } from '../classReportForm';
import {
  MID_TERM_ATTENDANCE,
  midTermFormOf,
  midTermFormProblem,
  type MidTermForm,
  type MidTermSubjectForm,
} from '../midTermForm';
import type { WeeklyReport } from '../weeklyReportRecord';
import { TagList } from './ClassReportEditor';
import styles from './ClassReportEditor.module.css';

const HOMEWORK_QUALITIES = ['EXCELLENT', 'GOOD', 'FAIR', 'POOR'] as const;

export interface MidTermEditorProps {
  studentName: string;
  /** "<term name>" and " · <start> – <end>" when the period is known. */
  periodLine: string;
  report: WeeklyReport | null;
  onCancel: () => void;
  /** Saves the form; resolves true when it was kept. */
  onSave: (form: MidTermForm) => Promise<boolean>;
}

function SubjectRow({
  subject,
  onChange,
}: {
  subject: MidTermSubjectForm;
  onChange: (patch: Partial<MidTermSubjectForm>) => void;
}) {
  const name = subject.name;
  return (
    <fieldset className={styles.subject}>
      <legend>{subject.line}</legend>
      <KitField label="Performance">
        <KitSelect
          aria-label={`${name} performance`}
          value={subject.performance}
          placeholder="Performance…"
          options={PERFORMANCE_LEVELS}
          onChange={(e) => onChange({ performance: e.target.value })}
        />
      </KitField>
      <KitField label="HW Assigned">
        <KitInput
          aria-label={`${name} homework assigned`}
          inputMode="numeric"
          value={subject.hwAssigned}
          onChange={(e) => onChange({ hwAssigned: e.target.value })}
        />
      </KitField>
      <KitField label="HW Submitted">
        <KitInput
          aria-label={`${name} homework submitted`}
          inputMode="numeric"
          value={subject.hwSubmitted}
          onChange={(e) => onChange({ hwSubmitted: e.target.value })}
        />
      </KitField>
      <KitField label="HW Quality">
        <KitSelect
          aria-label={`${name} homework quality`}
          value={subject.hwQuality}
          placeholder="—"
          options={HOMEWORK_QUALITIES}
          onChange={(e) => onChange({ hwQuality: e.target.value })}
        />
      </KitField>
      <div className={styles.wide}>
        <KitField label="Teacher Comment (optional override)">
          <KitTextArea
            aria-label={`${name} teacher comment`}
            rows={2}
            maxLength={LIMITS.subjectComment}
            value={subject.comment}
            onChange={(e) => onChange({ comment: e.target.value })}
          />
        </KitField>
      </div>
    </fieldset>
  );
}

export function MidTermEditor({
  studentName,
  periodLine,
  report,
  onCancel,
  onSave,
}: MidTermEditorProps) {
  const [form, setForm] = useState<MidTermForm>(() => midTermFormOf(report));
  const [problem, setProblem] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<MidTermForm>) => setForm((f) => ({ ...f, ...patch }));

  const save = async () => {
    const why = midTermFormProblem(form);
    setProblem(why);
    if (why) return;
    setSaving(true);
    // The page closes the editor once the report is kept; a refused save leaves it open.
    await onSave(form);
    setSaving(false);
  };

  return (
    <section className={styles.editor} aria-label={`Mid-term report of ${studentName}`}>
      <div className={styles.top}>
        <KitButton kind="ghost" onClick={onCancel}>
          <ArrowLeft size={14} aria-hidden /> Back to reports
        </KitButton>
        <h2 className={styles.title}>{studentName}</h2>
        <span>{periodLine}</span>
      </div>
      {problem ? (
        <p className={styles.problem} role="alert">
          {problem}
        </p>
      ) : null}

      <section className={styles.section} aria-label="Academic Progress">
        <h3 className={styles.heading}>Academic Progress</h3>
        {form.subjects.length ? (
          form.subjects.map((s, i) => (
            <SubjectRow
              key={`${s.name}-${i}`}
              subject={s}
              onChange={(patch) =>
                set({ subjects: form.subjects.map((x, j) => (j === i ? { ...x, ...patch } : x)) })
              }
            />
          ))
        ) : (
          <p className={styles.none}>
            No subjects recorded. Generate the report to fill this from the student&apos;s grades.
          </p>
        )}
      </section>

      <section className={styles.section} aria-label="Attendance">
        <h3 className={styles.heading}>Attendance</h3>
        <div className={styles.grid5}>
          {MID_TERM_ATTENDANCE.map(([field, label]) => (
            <KitField key={field} label={label}>
              <KitInput
                inputMode="numeric"
                value={form.attendance[field]}
                onChange={(e) =>
                  set({ attendance: { ...form.attendance, [field]: e.target.value } })
                }
              />
            </KitField>
          ))}
        </div>
      </section>

      <section className={styles.section} aria-label="Behaviour">
        <h3 className={styles.heading}>Behaviour</h3>
        <div className={styles.grid2}>
          <KitField label="Conduct">
            <KitSelect
              value={form.conduct}
              options={CONDUCT_LEVELS}
              onChange={(e) => set({ conduct: e.target.value })}
            />
          </KitField>
          <KitField label="Behavioral Points">
            <KitInput
              inputMode="numeric"
              value={form.points}
              onChange={(e) => set({ points: e.target.value })}
            />
          </KitField>
        </div>
        <KitField label="Behavioral Notes">
          <KitTextArea
            maxLength={LIMITS.notes}
            placeholder="Behaviour this half of the term…"
            value={form.notes}
            onChange={(e) => set({ notes: e.target.value })}
          />
        </KitField>
      </section>

      <div className={styles.grid2}>
        <TagList
          label="Strengths"
          tags={form.strengths}
          onChange={(strengths) => set({ strengths })}
        />
        <TagList
          label="Areas for Improvement"
          tags={form.areas}
          onChange={(areas) => set({ areas })}
        />
      </div>
      <TagList
        label="Recommendations"
        tags={form.recommendations}
        onChange={(recommendations) => set({ recommendations })}
      />

      <section className={styles.section}>
        <h3 className={styles.heading}>Teacher Comments</h3>
        <KitTextArea
          aria-label="Teacher Comments"
          rows={4}
          maxLength={LIMITS.comments}
          placeholder="Overall comments for this student's first half of term…"
          value={form.teacherComments}
          onChange={(e) => set({ teacherComments: e.target.value })}
        />
        <span className={styles.counter}>
          {form.teacherComments.length}/{LIMITS.comments}
        </span>
      </section>

      <div className={styles.footer}>
        <KitField label="Save as">
          <KitSelect
            value={form.status}
            options={[
              ['DRAFT', 'Draft'],
              ['SUBMITTED', 'Submitted'],
            ]}
            onChange={(e) => set({ status: e.target.value as MidTermForm['status'] })}
          />
        </KitField>
        <div className={styles.buttons}>
          <KitButton kind="ghost" onClick={onCancel} disabled={saving}>
            Cancel
          </KitButton>
          <KitButton onClick={() => void save()} disabled={saving}>
            {saving ? 'Saving…' : 'Save Report'}
          </KitButton>
        </div>
      </div>
    </section>
  );
}
