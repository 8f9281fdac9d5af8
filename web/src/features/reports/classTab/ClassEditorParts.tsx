// The pieces both class editors (weekly and mid-term) are built from: the head with its way
// back, a subject's homework and comment fields, the attendance counts, the behaviour fields,
// the tag lists, the teacher's comments with their counter and the "Save as" footer.
import { ArrowLeft, Plus } from 'lucide-react';
import { useState, type KeyboardEvent, type ReactNode } from 'react';
import { CONDUCT_LEVELS, PERFORMANCE_LEVELS } from '@tvh/common/config/weeklyReportStatus';
import { KitButton, KitField, KitInput, KitSelect, KitTextArea } from '@/ui/kit';
import { addTag, LIMITS } from '../weekly/classReportForm';
import styles from './ClassReportEditor.module.css';

export type SavedAs = 'DRAFT' | 'SUBMITTED';

/** The form state of an editor, its first problem on the last try, and the save. */
export function useEditorForm<F>(
  initial: () => F,
  problemOf: (form: F) => string | null,
  onSave: (form: F) => Promise<boolean>,
) {
  const [form, setForm] = useState<F>(initial);
  const [problem, setProblem] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<F>) => setForm((f) => ({ ...f, ...patch }));
  const save = async () => {
    const why = problemOf(form);
    setProblem(why);
    if (why) return;
    setSaving(true);
    // The page closes the editor once the report is kept; a refused save leaves it open.
    await onSave(form);
    setSaving(false);
  };
  return { form, set, problem, saving, save };
}

export function EditorFrame({
  label,
  studentName,
  subtitle,
  problem,
  onCancel,
  children,
}: {
  label: string;
  studentName: string;
  subtitle?: string;
  problem: string | null;
  onCancel: () => void;
  children: ReactNode;
}) {
  return (
    <section className={styles.editor} aria-label={label}>
      <div className={styles.top}>
        <KitButton kind="ghost" onClick={onCancel}>
          <ArrowLeft size={14} aria-hidden /> Back to reports
        </KitButton>
        <h2 className={styles.title}>{studentName}</h2>
        {subtitle !== undefined ? <span>{subtitle}</span> : null}
      </div>
      {problem ? (
        <p className={styles.problem} role="alert">
          {problem}
        </p>
      ) : null}
      {children}
    </section>
  );
}

export interface SubjectFieldValues {
  performance: string;
  hwAssigned: string;
  hwSubmitted: string;
  hwQuality: string;
  comment: string;
}

/** One subject's fieldset; `children` stand between the performance and the homework. */
export function SubjectFields({
  legend,
  name,
  subject,
  qualities,
  commentPlaceholder,
  onChange,
  children,
}: {
  legend: string;
  /** The subject's name in the controls' labels. */
  name: string;
  subject: SubjectFieldValues;
  qualities: readonly string[];
  commentPlaceholder?: string;
  onChange: (patch: Partial<SubjectFieldValues>) => void;
  children?: ReactNode;
}) {
  return (
    <fieldset className={styles.subject}>
      <legend>{legend}</legend>
      <KitField label="Performance">
        <KitSelect
          aria-label={`${name} performance`}
          value={subject.performance}
          placeholder="Performance…"
          options={PERFORMANCE_LEVELS}
          onChange={(e) => onChange({ performance: e.target.value })}
        />
      </KitField>
      {children}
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
          options={qualities}
          onChange={(e) => onChange({ hwQuality: e.target.value })}
        />
      </KitField>
      <div className={styles.wide}>
        <KitField label="Teacher Comment (optional override)">
          <KitTextArea
            aria-label={`${name} teacher comment`}
            rows={2}
            maxLength={LIMITS.subjectComment}
            placeholder={commentPlaceholder}
            value={subject.comment}
            onChange={(e) => onChange({ comment: e.target.value })}
          />
        </KitField>
      </div>
    </fieldset>
  );
}

/** Replaces the `i`th of the subjects with the patch applied. */
export const patchedAt = <S,>(subjects: S[], i: number, patch: Partial<S>): S[] =>
  subjects.map((x, j) => (j === i ? { ...x, ...patch } : x));

export function AttendanceSection<K extends string>({
  fields,
  values,
  onChange,
}: {
  fields: readonly (readonly [K, string])[];
  values: Record<K, string>;
  onChange: (values: Record<K, string>) => void;
}) {
  return (
    <section className={styles.section} aria-label="Attendance">
      <h3 className={styles.heading}>Attendance</h3>
      <div className={styles.grid5}>
        {fields.map(([field, label]) => (
          <KitField key={field} label={label}>
            <KitInput
              inputMode="numeric"
              value={values[field]}
              onChange={(e) => onChange({ ...values, [field]: e.target.value })}
            />
          </KitField>
        ))}
      </div>
    </section>
  );
}

export interface BehaviourValues {
  conduct: string;
  points: string;
  notes: string;
}

export function BehaviourSection({
  heading,
  values,
  notesPlaceholder,
  onChange,
}: {
  heading: string;
  values: BehaviourValues;
  notesPlaceholder: string;
  onChange: (patch: Partial<BehaviourValues>) => void;
}) {
  return (
    <section className={styles.section} aria-label={heading}>
      <h3 className={styles.heading}>{heading}</h3>
      <div className={styles.grid2}>
        <KitField label="Conduct">
          <KitSelect
            value={values.conduct}
            options={CONDUCT_LEVELS}
            onChange={(e) => onChange({ conduct: e.target.value })}
          />
        </KitField>
        <KitField label="Behavioral Points">
          <KitInput
            inputMode="numeric"
            value={values.points}
            onChange={(e) => onChange({ points: e.target.value })}
          />
        </KitField>
      </div>
      <KitField label="Behavioral Notes">
        <KitTextArea
          maxLength={LIMITS.notes}
          placeholder={notesPlaceholder}
          value={values.notes}
          onChange={(e) => onChange({ notes: e.target.value })}
        />
      </KitField>
    </section>
  );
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

export function TeacherCommentsSection({
  value,
  placeholder,
  onChange,
}: {
  value: string;
  placeholder?: string;
  onChange: (value: string) => void;
}) {
  return (
    <section className={styles.section}>
      <h3 className={styles.heading}>Teacher Comments</h3>
      <KitTextArea
        aria-label="Teacher Comments"
        rows={4}
        maxLength={LIMITS.comments}
        placeholder={placeholder}
        value={value}
        onChange={(e) => onChange(e.target.value)}
      />
      <span className={styles.counter}>
        {value.length}/{LIMITS.comments}
      </span>
    </section>
  );
}

export function SaveFooter({
  status,
  saving,
  onStatus,
  onCancel,
  onSave,
}: {
  status: SavedAs;
  saving: boolean;
  onStatus: (status: SavedAs) => void;
  onCancel: () => void;
  onSave: () => void;
}) {
  return (
    <div className={styles.footer}>
      <KitField label="Save as">
        <KitSelect
          value={status}
          options={[
            ['DRAFT', 'Draft'],
            ['SUBMITTED', 'Submitted'],
          ]}
          onChange={(e) => onStatus(e.target.value as SavedAs)}
        />
      </KitField>
      <div className={styles.buttons}>
        <KitButton kind="ghost" onClick={onCancel} disabled={saving}>
          Cancel
        </KitButton>
        <KitButton onClick={onSave} busy={saving} busyLabel="Saving…">
          Save Report
        </KitButton>
      </div>
    </div>
  );
}
