// "Take action": the disciplinary form with the student fixed, and what else to do with it.
import { useApolloClient, useQuery } from '@apollo/client';
import { useState } from 'react';
import { GET_GAMIFICATION_SETTINGS } from '@/sync/operations/studentPageDocuments';
import {
  DisciplinaryRecordForm,
  useLinkedParents,
  type DisciplinaryRecordInput,
} from '@/ui/discipline';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitField, KitInput, KitSelect, useNotify, useSchoolId } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { useSessions } from '@/ui/sessions';
import { useSchoolHouses } from '../hooks/useSchoolHouses';
import { pickStudentRecord, type StudentRecord } from '../studentForm';
import type { StudentRecordView } from '../studentPageRecord';
import {
  matchHouse,
  outcomeToast,
  SEVERITY_POINTS,
  takeAction,
  type ActionChoices,
} from '../takeAction';
import styles from './StudentActionDialog.module.css';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

const STATUS_CHOICES: ReadonlyArray<readonly [string, string]> = [
  ['SUSPENDED', 'Suspend the student'],
  ['WITHDRAWN', 'Mark as withdrawn'],
  ['ACTIVE', 'Reinstate (back to active)'],
];

const START: ActionChoices = {
  notifyStudent: false,
  notifyParents: false,
  deductPoints: false,
  points: '',
  deductHouse: false,
  housePoints: '',
  newStatus: '',
};

export function StudentActionDialog({
  student,
  onClose,
  onDone,
  now = () => new Date(),
}: {
  student: StudentRecordView;
  onClose(): void;
  onDone(): void;
  now?: () => Date;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const isOnline = useIsOnline();
  const schoolId = useSchoolId('admin') ?? '';
  const id = String(student.id);
  const name = displayName({ ...student, __typename: 'Student' });
  const { parents } = useLinkedParents(id);
  const houses = useSchoolHouses(schoolId || null, isOnline);
  const settings = useQuery(GET_GAMIFICATION_SETTINGS, {
    variables: { schoolId },
    skip: !schoolId || !isOnline,
    fetchPolicy: 'network-only',
  });
  const automatic = settings.data?.gamificationSettings?.disciplinaryHousePointsEnabled === true;
  const house = matchHouse(student.house, houses);
  const sessions = useSessions();
  const currentTerm =
    sessions.sessions.find((s) => s.id === sessions.currentSessionId)?.currentTermId ?? '';
  const [choices, setChoices] = useState<ActionChoices>(START);
  const [saving, setSaving] = useState(false);
  const engine = useOptionalSyncEngine();
  const set = <K extends keyof ActionChoices>(key: K, value: ActionChoices[K]) =>
    setChoices((c) => ({ ...c, [key]: value }));
  const status = String(student.status ?? 'ACTIVE');
  const points = typeof student.behavioralPoints === 'number' ? student.behavioralPoints : 100;

  const save = async (record: DisciplinaryRecordInput) => {
    setSaving(true);
    const outcome = await takeAction(client, record, choices, {
      schoolId,
      student: { id, name },
      parents,
      house,
      automaticHouseDeduction: automatic,
      now,
    });
    setSaving(false);
    if (outcome.recordError) {
      notify('error', outcome.recordError);
      return;
    }
    if (outcome.updatedStudent) {
      const row = pickStudentRecord(outcome.updatedStudent as StudentRecord);
      if (row) await keepServerCopy('students', row as never).catch(() => undefined);
    }
    // The record was made on the server: fetch it now, so the lists read from this computer
    // (the student's tab, the school's records, the at-risk list) show it without waiting for
    // the next pass.
    void engine?.syncOne('disciplinary_records').catch(() => false);
    const [kind, text] = outcomeToast(outcome);
    notify(kind, text);
    onDone();
  };

  const extra = (severity: string) => {
    const severityPoints = String(SEVERITY_POINTS[severity] ?? '');
    return (
      <>
        <label className={styles.tick}>
          <input
            type="checkbox"
            checked={choices.notifyStudent}
            onChange={(e) => set('notifyStudent', e.target.checked)}
          />
          Notify the student
        </label>
        <label className={styles.tick}>
          <input
            type="checkbox"
            disabled={parents.length === 0}
            checked={choices.notifyParents && parents.length > 0}
            onChange={(e) => set('notifyParents', e.target.checked)}
          />
          {parents.length
            ? `Notify linked parents (${parents.map((p) => p.name).join(', ')})`
            : 'No linked parents with an account to notify'}
        </label>
        <div className={styles.line}>
          <label className={styles.tick}>
            <input
              type="checkbox"
              checked={choices.deductPoints}
              onChange={(e) => set('deductPoints', e.target.checked)}
            />
            {`Deduct behaviour points (now ${points})`}
          </label>
          <KitInput
            type="number"
            min={1}
            max={100}
            aria-label="Behaviour points to deduct"
            className={styles.number}
            placeholder={severityPoints}
            value={choices.points}
            disabled={!choices.deductPoints}
            onChange={(e) => set('points', e.target.value)}
          />
        </div>
        {house && automatic ? (
          <p className={styles.note}>
            {`${house.name} house loses points for this record automatically (Settings → Student Points).`}
          </p>
        ) : null}
        {house && !automatic ? (
          <div className={styles.line}>
            <label className={styles.tick}>
              <input
                type="checkbox"
                checked={choices.deductHouse}
                onChange={(e) => set('deductHouse', e.target.checked)}
              />
              {`Deduct points from ${house.name} house`}
            </label>
            <KitInput
              type="number"
              min={1}
              max={50}
              aria-label="House points to deduct"
              className={styles.number}
              placeholder={severityPoints}
              value={choices.housePoints}
              disabled={!choices.deductHouse}
              onChange={(e) => set('housePoints', e.target.value)}
            />
          </div>
        ) : null}
        {status === 'GRADUATED' ? null : (
          <KitField label="Enrolment status">
            <KitSelect
              value={choices.newStatus}
              placeholder={`No change (${titleCase(status)})`}
              options={STATUS_CHOICES.filter(([value]) => value !== status)}
              onChange={(e) => set('newStatus', e.target.value)}
            />
          </KitField>
        )}
      </>
    );
  };

  return (
    <DisciplinaryRecordForm
      sessionTerms={sessions}
      lockedStudent={{
        id,
        firstName: String(student.firstName ?? ''),
        lastName: String(student.lastName ?? ''),
        studentId: String(student.studentId ?? ''),
      }}
      defaultTermId={currentTerm}
      submitLabel="Take action"
      saving={saving}
      extraFields={extra}
      onClose={onClose}
      onSave={(record) => void save(record)}
      now={now}
    />
  );
}
