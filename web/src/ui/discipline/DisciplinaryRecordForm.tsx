// One disciplinary record, new or edited: the administrator's list, the student page's
// "Take action" and the welfare pages all open this form.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { KitField } from '../kit/KitField';
import { KitInput, KitSelect, KitTextArea } from '../kit/KitControls';
import { KitModal } from '../kit/KitModal';
import { KitRow } from '../kit/KitLayout';
import { SessionTermPicker } from '../sessions/SessionTermPicker';
import { useSessions, type SessionsData } from '../sessions/useSessions';
import {
  chosenStudentText,
  LocalStudentPicker,
  studentOfRecord,
  type PickedStudent,
} from '../students/LocalStudentPicker';
import { CATEGORIES, disciplineLabel, SEVERITIES, STATUSES } from './disciplineLabels';
import {
  canSaveRecord,
  recordInputOf,
  TEXT_LIMITS,
  utcDay,
  type DisciplinaryFormValues,
  type DisciplinaryRecordInput,
} from './disciplinaryRecordValues';
import styles from './DisciplinaryRecordForm.module.css';

type Rec = Record<string, unknown>;

export interface DisciplinaryRecordFormProps {
  /** The record being edited; null or absent for a new one. */
  record?: Rec | null;
  /** The sessions with their terms, when the caller already reads them. */
  sessionTerms?: SessionsData;
  /** Fixes the student (the student page's own student). */
  lockedStudent?: PickedStudent | null;
  defaultTermId?: string | null;
  /** Fields of the caller's own, drawn with the severity chosen so far. */
  extraFields?: (severity: string) => ReactNode;
  submitLabel?: string;
  saving?: boolean;
  onClose(): void;
  onSave(record: DisciplinaryRecordInput): void;
  /** Today, for a new record's date. */
  now?: () => Date;
}

const obj = (v: unknown): Rec => (v && typeof v === 'object' ? (v as Rec) : {});
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));
const idOf = (v: unknown) => (v && typeof v === 'object' ? text((v as Rec).id) : text(v));
const options = (values: readonly string[]) => values.map((v) => [v, disciplineLabel(v)] as const);

function startValues(
  record: Rec | null,
  locked: PickedStudent | null,
  termId: string,
  today: Date,
): DisciplinaryFormValues {
  const r = record ?? {};
  const student = record ? studentOfRecord(obj(r.student)) : locked;
  return {
    student: student && student.id ? student : null,
    sessionId: '',
    termId,
    day: utcDay(r.date) || utcDay(today),
    title: text(r.title),
    category: text(r.category) || 'CONDUCT',
    severity: text(r.severity) || 'MINOR',
    status: text(r.status) || 'OPEN',
    description: text(r.description),
    actionTaken: text(r.actionTaken),
    resolution: text(r.resolution),
    witnesses: Array.isArray(r.witnesses) ? r.witnesses.map(text).join(', ') : '',
    parentNotified: r.parentNotified === true || r.parentNotified === 1,
  };
}

export function DisciplinaryRecordForm(props: DisciplinaryRecordFormProps) {
  return props.sessionTerms ? (
    <Form {...props} sessions={props.sessionTerms} />
  ) : (
    <OwnSessions {...props} />
  );
}

function OwnSessions(props: DisciplinaryRecordFormProps) {
  return <Form {...props} sessions={useSessions()} />;
}

function Form({
  record = null,
  sessions,
  lockedStudent = null,
  defaultTermId = null,
  extraFields,
  submitLabel = 'Create record',
  saving = false,
  onClose,
  onSave,
  now = () => new Date(),
}: DisciplinaryRecordFormProps & { sessions: SessionsData }) {
  const editing = !!record;
  const startTerm = (record ? idOf(record.term) : '') || defaultTermId || '';
  const [values, setValues] = useState<DisciplinaryFormValues>(() =>
    startValues(record, lockedStudent, startTerm, now()),
  );
  const set = <K extends keyof DisciplinaryFormValues>(key: K, value: DisciplinaryFormValues[K]) =>
    setValues((v) => ({ ...v, [key]: value }));

  // The session follows the starting term once the sessions are read.
  const placed = useRef(false);
  useEffect(() => {
    if (placed.current || sessions.loading || sessions.sessions.length === 0) return;
    placed.current = true;
    const session = sessions.sessionOfTerm(values.termId);
    setValues((v) => ({
      ...v,
      sessionId: session?.id ?? sessions.currentSessionId,
      termId: session ? v.termId : '',
    }));
  }, [sessions, values.termId]);

  const fixed = editing || !!lockedStudent;
  const limit = (key: keyof typeof TEXT_LIMITS) => ({ maxLength: TEXT_LIMITS[key] });

  return (
    <KitModal
      title={editing ? 'Edit disciplinary record' : 'New disciplinary record'}
      onClose={onClose}
      onSave={() => {
        if (canSaveRecord(values)) onSave(recordInputOf(values, record ? text(record.id) : null));
      }}
      saving={saving}
      canSave={canSaveRecord(values)}
      saveLabel={editing ? 'Save changes' : submitLabel}
    >
      {fixed ? (
        <KitField label="Student">
          <KitInput
            type="text"
            readOnly
            value={values.student ? chosenStudentText(values.student) : ''}
          />
        </KitField>
      ) : (
        <LocalStudentPicker
          label="Student *"
          value={values.student}
          onChange={(s) => set('student', s)}
        />
      )}
      <KitRow>
        <SessionTermPicker
          data={sessions}
          required
          sessionId={values.sessionId}
          termId={values.termId}
          onChange={(choice) => setValues((v) => ({ ...v, ...choice }))}
          wrap={(label, control) => (
            <KitField key={label} label={label}>
              {control}
            </KitField>
          )}
        />
        <KitField label="Date *">
          <KitInput
            type="date"
            value={values.day}
            required
            onChange={(e) => e.target.value && set('day', e.target.value)}
          />
        </KitField>
      </KitRow>
      <KitField label="Title *">
        <KitInput
          type="text"
          value={values.title}
          placeholder="Short summary of the incident"
          {...limit('title')}
          onChange={(e) => set('title', e.target.value)}
        />
      </KitField>
      <KitRow>
        <KitField label="Category">
          <KitSelect
            value={values.category}
            options={options(CATEGORIES)}
            onChange={(e) => set('category', e.target.value)}
          />
        </KitField>
        <KitField label="Severity">
          <KitSelect
            value={values.severity}
            options={options(SEVERITIES)}
            onChange={(e) => set('severity', e.target.value)}
          />
        </KitField>
        <KitField label="Status">
          <KitSelect
            value={values.status}
            options={options(STATUSES)}
            onChange={(e) => set('status', e.target.value)}
          />
        </KitField>
      </KitRow>
      <KitField label="Description">
        <KitTextArea
          value={values.description}
          {...limit('description')}
          onChange={(e) => set('description', e.target.value)}
        />
      </KitField>
      <KitField label="Action taken">
        <KitTextArea
          value={values.actionTaken}
          rows={2}
          {...limit('actionTaken')}
          onChange={(e) => set('actionTaken', e.target.value)}
        />
      </KitField>
      <KitField label="Resolution">
        <KitTextArea
          value={values.resolution}
          rows={2}
          {...limit('resolution')}
          onChange={(e) => set('resolution', e.target.value)}
        />
      </KitField>
      <KitField label="Witnesses (comma-separated)">
        <KitInput
          type="text"
          value={values.witnesses}
          onChange={(e) => set('witnesses', e.target.value)}
        />
      </KitField>
      <label className={styles.tick}>
        <input
          type="checkbox"
          checked={values.parentNotified}
          onChange={(e) => set('parentNotified', e.target.checked)}
        />
        Parent has been notified
      </label>
      {extraFields ? <div className={styles.extra}>{extraFields(values.severity)}</div> : null}
    </KitModal>
  );
}
