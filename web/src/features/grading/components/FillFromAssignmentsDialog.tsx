// Fills one component of the grid with each student's average assignment mark. Nothing is saved
// here: the proposals go into the grid for the teacher to check and save.
import type { CassAssignmentChoicesAnswer } from '@/sync/answers.generated';
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { queryOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { KitButton, KitField, KitInput, KitModal, KitSelect } from '@/ui/kit';
import { CASS_ASSIGNMENT_CHOICES, CASS_FROM_ASSIGNMENTS } from '../api/cassDocuments';
import type { CassComponent, Proposal } from '../cassGrid';
import type { GridChoice } from '../hooks/useCassGrid';
import styles from './FillFromAssignmentsDialog.module.css';

export interface FillAnswer {
  proposals: Proposal[];
  assignmentCount: number;
  skippedStudents: number;
}

type Choice = CassAssignmentChoicesAnswer['cassAssignmentChoices'][number];

type Mode = 'pick' | 'dates';

export const FILL_HINT =
  "Each student gets the average of their assignment marks. The scores go into the grid for you to check and save. Scores from a student's own test are left as they are.";

const dueText = (due: string | null) => {
  const at = due ? new Date(due) : null;
  return at && !Number.isNaN(at.getTime())
    ? `due ${at.toLocaleDateString('en-GB', { day: 'numeric', month: 'short' })}`
    : 'No due date';
};

/** The local day's first millisecond, or its last. */
function dayEdge(day: string, end: boolean): string | null {
  const [y, m, d] = day.split('-').map(Number);
  if (!y || !m || !d) return null;
  const at = end ? new Date(y, m - 1, d, 23, 59, 59, 999) : new Date(y, m - 1, d);
  return at.toISOString();
}

export function FillFromAssignmentsDialog({
  choice,
  components,
  onClose,
  onProposals,
}: {
  choice: GridChoice;
  components: readonly CassComponent[];
  onClose: () => void;
  onProposals: (component: CassComponent, answer: FillAnswer) => void;
}) {
  const client = useApolloClient();
  const [componentId, setComponentId] = useState(components[0]?.id ?? '');
  const [mode, setMode] = useState<Mode>('pick');
  const [missingAsZero, setMissingAsZero] = useState(false);
  const [options, setOptions] = useState<Choice[] | null>(null);
  const [optionsError, setOptionsError] = useState<string | null>(null);
  const [picked, setPicked] = useState<string[]>([]);
  const [from, setFrom] = useState('');
  const [to, setTo] = useState('');
  const [working, setWorking] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);

  const scope = {
    school: choice.school,
    subject: choice.subject,
    classLevel: choice.level,
    term: choice.term,
  };

  useEffect(() => {
    let live = true;
    queryOrThrow(client, CASS_ASSIGNMENT_CHOICES, {
      input: scope,
    })
      .then((data) => live && setOptions(data.cassAssignmentChoices ?? []))
      .catch((err) => live && setOptionsError(failureText(err, "Couldn't load the assignments.")));
    return () => {
      live = false;
    };
    // Loaded once, when the dialog opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const component = components.find((c) => c.id === componentId);
  const datesReady = from !== '' && to !== '' && from <= to;
  const canFill = !!component && !working && (mode === 'pick' ? picked.length > 0 : datesReady);

  const fill = async () => {
    if (!component || !canFill) return;
    setWorking(true);
    setProblem(null);
    try {
      const range =
        mode === 'pick'
          ? { assignments: picked }
          : { from: dayEdge(from, false), to: dayEdge(to, true) };
      const data = await queryOrThrow(client, CASS_FROM_ASSIGNMENTS, {
        input: { ...scope, missingAsZero, ...range },
      });
      const answer = data.cassFromAssignments;
      if (!answer || answer.proposals.length === 0) {
        setProblem(
          (answer?.assignmentCount ?? 0) > 0
            ? 'None of the students has a mark for these assignments.'
            : 'No marked assignments were found for that choice.',
        );
        return;
      }
      onProposals(component, answer);
    } catch (err) {
      setProblem(failureText(err, "Couldn't work out the scores."));
    } finally {
      setWorking(false);
    }
  };

  const close = () => {
    if (!working) onClose();
  };
  const toggle = (id: string) =>
    setPicked((now) => (now.includes(id) ? now.filter((p) => p !== id) : [...now, id]));

  return (
    <KitModal
      title="Fill a score from assignments"
      onClose={close}
      onSave={() => void fill()}
      saving={working}
      saveLabel="Fill scores"
      savingLabel="Working it out…"
      canSave={canFill}
      closeOnOutsideClick
    >
      <p className={styles.hint}>{FILL_HINT}</p>
      <KitField label="Score to fill">
        <KitSelect
          value={componentId}
          options={components.map((c) => [c.id, `${c.name} (out of ${c.percentage})`] as const)}
          onChange={(e) => setComponentId(e.target.value)}
        />
      </KitField>
      <fieldset className={styles.modes}>
        <legend className={styles.legend}>Which marks</legend>
        <label className={styles.choice}>
          <input
            type="radio"
            name="fill-mode"
            checked={mode === 'pick'}
            onChange={() => setMode('pick')}
          />
          Choose assignments
        </label>
        <label className={styles.choice}>
          <input
            type="radio"
            name="fill-mode"
            checked={mode === 'dates'}
            onChange={() => setMode('dates')}
          />
          Marks given between two dates
        </label>
      </fieldset>
      {mode === 'pick' ? (
        <div className={styles.list}>
          {optionsError ? (
            <p className={styles.error}>{optionsError}</p>
          ) : options === null ? (
            <p className={styles.muted}>Loading assignments…</p>
          ) : options.length === 0 ? (
            <p className={styles.muted}>
              There are no assignments in this subject for this class and term.
            </p>
          ) : (
            <>
              {options.length > 1 ? (
                <div className={styles.bulk}>
                  <KitButton kind="ghost" onClick={() => setPicked(options.map((o) => o.id))}>
                    Select all
                  </KitButton>
                  <KitButton kind="ghost" onClick={() => setPicked([])}>
                    Clear all
                  </KitButton>
                </div>
              ) : null}
              {options.map((o) => (
                <label key={o.id} className={styles.assignment}>
                  <input
                    type="checkbox"
                    checked={picked.includes(o.id)}
                    onChange={() => toggle(o.id)}
                  />
                  <span>
                    <span className={styles.title}>{o.title}</span>
                    <span className={styles.muted}>
                      {[o.className, dueText(o.dueDate), `${o.gradedCount} marked`].join(' · ')}
                    </span>
                  </span>
                </label>
              ))}
            </>
          )}
        </div>
      ) : (
        <div className={styles.dates}>
          <KitField label="From">
            <KitInput type="date" value={from} onChange={(e) => setFrom(e.target.value)} />
          </KitField>
          <KitField label="To">
            <KitInput type="date" value={to} onChange={(e) => setTo(e.target.value)} />
          </KitField>
        </div>
      )}
      <label className={styles.choice}>
        <input
          type="checkbox"
          checked={missingAsZero}
          onChange={(e) => setMissingAsZero(e.target.checked)}
        />
        Count an assignment a student has no mark for as 0
      </label>
      {problem ? (
        <p className={styles.error} role="alert">
          {problem}
        </p>
      ) : null}
    </KitModal>
  );
}
