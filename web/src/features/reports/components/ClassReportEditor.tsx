// The class editor: one student's report of the week, written by hand, saved as a draft or
// submitted. It takes the place of the cards until it is saved or cancelled.
import { ArrowLeft, Plus } from 'lucide-react';
import { useState, type KeyboardEvent } from 'react';
import {
  CONDUCT_LEVELS,
  HOMEWORK_QUALITIES,
  PERFORMANCE_LEVELS,
} from '../../../config/weeklyReportStatus';
import { KitButton, KitField, KitInput, KitSelect, KitTextArea } from '../../../ui/kit';
import { titleCase } from '../../../ui/naming/textCase';
import {
  addTag,
  ATTENDANCE_FIELDS,
  AUTO_OVERALL,
  classFormOf,
  classFormProblem,
  LIMITS,
  type ClassReportForm,
  type ClassSubjectForm,
} from '../classReportForm';
import type { WeeklyReport } from '../weeklyReportRecord';
import styles from './ClassReportEditor.module.css';

export interface ClassReportEditorProps {
  studentName: string;
  report: WeeklyReport | null;
  onCancel: () => void;
  /** Saves the form; resolves true when it was kept. */
  onSave: (form: ClassReportForm) => Promise<boolean>;
}

export function TagList({
  label,
  tags,
  onChange,
}: {
  label: string;
  tags: string[];
  onChange: (tags: string[]) => void;
}) {
  const [typed, setTyped] = useState('');
  const add = () => {
    onChange(addTag(tags, typed));
    setTyped('');
  };
  const onKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    add();
  };
  return (
    <section className={styles.section} aria-label={label}>
      <h3 className={styles.heading}>{label}</h3>
      <ul className={styles.tags}>
        {tags.map((tag, i) => (
          <li key={`${tag}-${i}`} className={styles.tag}>
            {tag}
            <button
              type="button"
              className={styles.tagRemove}
              aria-label={`Remove ${tag}`}
              onClick={() => onChange(tags.filter((_, j) => j !== i))}
            >
              ✕
            </button>
          </li>
        ))}
      </ul>
      <div className={styles.tagAdd}>
        <KitInput
          aria-label={`New ${label.toLowerCase()} item`}
          maxLength={LIMITS.tag}
          value={typed}
          onChange={(e) => setTyped(e.target.value)}
          onKeyDown={onKey}
        />
        <KitButton kind="ghost" onClick={add}>
          <Plus size={14} aria-hidden /> Add
        </KitButton>
      </div>
    </section>
  );
}

function SubjectRow({
  subject,
  onChange,
}: {
  subject: ClassSubjectForm;
  onChange: (patch: Partial<ClassSubjectForm>) => void;
}) {
  const name = subject.subjectName ? titleCase(subject.subjectName, true) : 'Subject';
  return (
    <fieldset className={styles.subject}>
      <legend>{name}</legend>
      <KitField label="Performance">
        <KitSelect
          aria-label={`${name} performance`}
          value={subject.performance}
          placeholder="Performance…"
          options={PERFORMANCE_LEVELS}
          onChange={(e) => onChange({ performance: e.target.value })}
        />
      </KitField>
      <KitField label="Avg Grade (%)">
        <KitInput
          aria-label={`${name} average grade`}
          inputMode="decimal"
          value={subject.grade}
          onChange={(e) => onChange({ grade: e.target.value })}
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
            placeholder={subject.autoComment}
            value={subject.comment}
            onChange={(e) => onChange({ comment: e.target.value })}
          />
        </KitField>
      </div>
    </fieldset>
  );
}

export function ClassReportEditor({
  studentName,
  report,
  onCancel,
  onSave,
}: ClassReportEditorProps) {
  const [form, setForm] = useState<ClassReportForm>(() => classFormOf(report));
  const [problem, setProblem] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<ClassReportForm>) => setForm((f) => ({ ...f, ...patch }));

  const save = async () => {
    const why = classFormProblem(form);
    setProblem(why);
    if (why) return;
    setSaving(true);
    // The page closes the editor once the report is kept; a refused save leaves it open.
    await onSave(form);
    setSaving(false);
  };

  return (
    <section className={styles.editor} aria-label={`Weekly report of ${studentName}`}>
      <div className={styles.top}>
        <KitButton kind="ghost" onClick={onCancel}>
          <ArrowLeft size={14} aria-hidden /> Back to reports
        </KitButton>
        <h2 className={styles.title}>{studentName}</h2>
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
              key={`${s.subjectId}-${i}`}
              subject={s}
              onChange={(patch) =>
                set({ subjects: form.subjects.map((x, j) => (j === i ? { ...x, ...patch } : x)) })
              }
            />
          ))
        ) : (
          <p className={styles.none}>
            No subjects recorded. Auto-generate to populate from grades.
          </p>
        )}
        <div className={styles.overall}>
          <KitField label="Overall Performance">
            <KitSelect
              value={form.overall}
              placeholder="— Auto (from subjects) —"
              options={PERFORMANCE_LEVELS}
              onChange={(e) => set({ overall: e.target.value || AUTO_OVERALL })}
            />
          </KitField>
        </div>
      </section>

      <section className={styles.section} aria-label="Attendance">
        <h3 className={styles.heading}>Attendance</h3>
        <div className={styles.grid5}>
          {ATTENDANCE_FIELDS.map(([field, label]) => (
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

      <section className={styles.section} aria-label="Behaviour & Performance">
        <h3 className={styles.heading}>Behaviour &amp; Performance</h3>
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
            placeholder="Additional behavioral observations…"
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

      <section className={styles.section}>
        <h3 className={styles.heading}>Teacher Comments</h3>
        <KitTextArea
          aria-label="Teacher Comments"
          rows={4}
          maxLength={LIMITS.comments}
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
            onChange={(e) => set({ status: e.target.value as ClassReportForm['status'] })}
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
