import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { forgetSetupPassword, takeSetupPassword } from '@/auth/setupPassword';
import {
  DEFAULT_EDUCATION_SYSTEM,
  EDUCATION_SYSTEM_TEMPLATES,
  type EducationSystem,
} from '@/config/educationSystems';
import { SESSION_SETUP } from '../../api/setupDocuments';
import { KitButton, KitField, KitSelect, useNotify } from '@/ui/kit';
import { educationSystemOf } from '@/ui/school/educationSystem';
import { useAppDispatch, useAppSelector } from '@/ui/store/hooks';
import type { StoredRecord } from '@/ui/store/records';
import { setClasses, setSubjects } from '@/ui/store/schoolSlice';
import { schoolSession } from '../../schoolSession';
import { StepFrame } from '../StepFrame';
import { SystemChooser } from '../SystemChooser';
import { TermDateField } from '../TermDateField';
import type { StepProps } from './stepProps';
import form from '../setupForm.module.css';
import styles from './SessionStep.module.css';

/** How long a skipped setup's first term runs. */
export const DEFAULT_TERM_MS = 7_776_000_000;

interface SessionStepProps extends StepProps {
  now?: () => Date;
}

const templateIndex = (system: EducationSystem) =>
  EDUCATION_SYSTEM_TEMPLATES.findIndex((t) => t.system === system.system);

/** Step 2: the education system and the first session with its current term. */
export function SessionStep(props: SessionStepProps) {
  const done = (props.school.accountSetup as Record<string, unknown> | undefined)
    ?.sessionSetupCompleted;
  return done === true ? <SessionAlreadySetUp {...props} /> : <SessionForm {...props} />;
}

function SessionAlreadySetUp({ school, onSaved }: SessionStepProps) {
  const navigate = useNavigate();
  const sessions = useAppSelector((s) => s.school.sessions);
  const summary = schoolSession(school, sessions);
  const system = educationSystemOf(school);
  return (
    <StepFrame step={2} label="Session" title="Session Already Set Up">
      <p className={styles.lead}>
        Your education system, classes, subjects, and session have already been created for this
        school.
      </p>
      <p className={styles.note}>
        To change your current term or session, or switch to a different education system, use
        Session Management instead — resubmitting this step would create duplicates.
      </p>
      <dl className={styles.summary}>
        <dt>Education System</dt>
        <dd>{system?.system || 'Not recorded'}</dd>
        <dt>Session</dt>
        <dd>
          {summary?.year != null ? `${summary.year}/${summary.year + 1} Session` : 'Not recorded'}
        </dd>
        <dt>Current Term</dt>
        <dd>{summary?.term?.name || 'Not recorded'}</dd>
      </dl>
      <div className={styles.actions}>
        <KitButton kind="ghost" onClick={() => navigate('/admin/sessions')}>
          Go to Session Management
        </KitButton>
        <KitButton onClick={onSaved}>Continue</KitButton>
      </div>
    </StepFrame>
  );
}

function SessionForm({ school, save, running, onSaved, now = () => new Date() }: SessionStepProps) {
  const notify = useNotify();
  const dispatch = useAppDispatch();
  const sessions = useAppSelector((s) => s.school.sessions);
  const existing = schoolSession(school, sessions);
  const [system, setSystem] = useState<EducationSystem>(
    () => educationSystemOf(school) ?? DEFAULT_EDUCATION_SYSTEM,
  );
  const [template, setTemplate] = useState<number | null>(() => templateIndex(system));
  const [choosing, setChoosing] = useState(false);
  const thisYear = now().getFullYear();
  const [year, setYear] = useState<string>(existing?.year != null ? String(existing.year) : '');
  const [currentTerm, setCurrentTerm] = useState<string>(
    existing?.currentTerm != null ? String(existing.currentTerm) : '',
  );
  const [start, setStart] = useState(existing?.term?.start ?? '');
  const [end, setEnd] = useState(existing?.term?.end ?? '');

  const send = async (input: {
    system: EducationSystem;
    year: number;
    currentTerm: number;
    start: string;
    end: string;
  }) => {
    const password = takeSetupPassword();
    const schoolRecord: StoredRecord = { ...school, ...(password ? { password } : {}) };
    const saved = await save(SESSION_SETUP, 'sessionSetup', {
      session: { year: input.year, currentTerm: input.currentTerm, school: school.id },
      system: input.system,
      term: {
        start: input.start,
        end: input.end,
        name: input.system.terms[input.currentTerm],
      },
      id: school.id,
      school: schoolRecord,
    });
    if (!saved) return;
    forgetSetupPassword();
    dispatch(setClasses(classRecordsOf(saved.classes)));
    dispatch(setSubjects(Array.isArray(saved.subjects) ? (saved.subjects as StoredRecord[]) : []));
    onSaved();
  };

  const submit = () => {
    if (year === '' || currentTerm === '') {
      notify('error', 'Please set session year and current term');
      return;
    }
    if (!start || !end) {
      notify('error', 'Please set the beginning and ending of the current term');
      return;
    }
    void send({ system, year: Number(year), currentTerm: Number(currentTerm), start, end });
  };

  const skip = () => {
    const from = now();
    void send({
      system: DEFAULT_EDUCATION_SYSTEM,
      year: from.getFullYear(),
      currentTerm: 0,
      start: from.toISOString(),
      end: new Date(from.getTime() + DEFAULT_TERM_MS).toISOString(),
    });
  };

  return (
    <StepFrame
      step={2}
      label="Session"
      title="Set Up Your Education System and Session"
      onSave={submit}
      onSkip={skip}
      skipLabel="Skip — use default education system"
      disabled={running}
    >
      <div className={styles.system}>
        <div>
          <span className={form.label}>Education System</span>
          <p className={styles.systemName}>{system.system}</p>
          <p className={form.hint}>
            {system.terms.length} terms · {system.classes.length} classes ·{' '}
            {system.categories.map((c) => c.name).join(', ')}
          </p>
        </div>
        <KitButton kind="ghost" onClick={() => setChoosing(true)} disabled={running}>
          Change
        </KitButton>
      </div>
      <div className={form.grid}>
        <KitField label="Current Academic Session">
          <KitSelect
            value={year}
            placeholder="Select year"
            options={[thisYear - 1, thisYear].map((y) => [y, `${y}/${y + 1}`] as const)}
            onChange={(e) => setYear(e.target.value)}
          />
        </KitField>
        <KitField label="Current Term">
          <KitSelect
            value={currentTerm}
            placeholder="Select Term"
            options={system.terms.map((name, i) => [i, name] as const)}
            onChange={(e) => setCurrentTerm(e.target.value)}
          />
        </KitField>
        <TermDateField label="Term Beginning" edge="start" value={start} onChange={setStart} />
        <TermDateField label="Term Ending" edge="end" value={end} onChange={setEnd} />
      </div>
      {choosing ? (
        <SystemChooser
          chosen={template}
          onClose={() => setChoosing(false)}
          onChoose={(next, index) => {
            setSystem(next);
            setTemplate(index);
            setCurrentTerm('');
            setStart('');
            setEnd('');
          }}
        />
      ) : null}
    </StepFrame>
  );
}

/**
 * The answer's classes as the class store keeps them: the answer names each class twice, as
 * `class` beside `name`, and the store (and this computer's table) knows it by `name` alone.
 */
function classRecordsOf(answered: unknown): StoredRecord[] {
  if (!Array.isArray(answered)) return [];
  return (answered as StoredRecord[]).map((cls) => {
    const record: StoredRecord = { ...cls };
    delete record.class;
    return record;
  });
}
