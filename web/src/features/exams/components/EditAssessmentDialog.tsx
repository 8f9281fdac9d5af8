// The "Edit Assessment" dialog: the assessment's facts, its date (which moves its calendar
// entry), instructions and the finalized lock. Saved through the server, or queued offline.
import { useApolloClient } from '@apollo/client';
import { useMemo, useState } from 'react';
import { isActiveClass } from '@tvh/common/school/isActiveClass';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { titleCase } from '@tvh/common/naming/textCase';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { utcDayKey } from '@tvh/common/dates/utcDays';
import {
  KitField,
  KitInput,
  KitModal,
  KitRow,
  KitSelect,
  KitTextArea,
  useNotify,
  useSchoolId,
} from '@/ui/kit';
import { useSessions } from '@/ui/sessions';
import { sessionLabel } from '@tvh/common/sessions/sessionEntries';
import type { ExamRow } from '../model/assessmentList';
import { checkAssessmentUnique } from '../model/assessmentRules';
import { updateAssessment } from '../model/assessmentWrites';
import { settingsWithDefaults } from '../model/examSettings';
import { ExamSettingsEditor } from './ExamSettingsEditor';
import { cassOptionsOf } from './NewAssessmentForm';

export function EditAssessmentDialog({
  exam,
  onClose,
  onSaved,
}: {
  exam: ExamRow;
  onClose: () => void;
  onSaved: () => unknown;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const online = useIsOnline();
  const schoolId = useSchoolId('admin') ?? '';
  const sessions = useSessions();
  const [name, setName] = useState(exam.name ?? '');
  const [date, setDate] = useState(utcDayKey(exam.event?.startDate));
  const [session, setSession] = useState(exam.sessionId ?? '');
  const [term, setTerm] = useState(exam.termId ?? '');
  const [cass, setCass] = useState(exam.cassId ?? '');
  const [instructions, setInstructions] = useState(exam.instructions ?? '');
  const [finalized, setFinalized] = useState(!!exam.isFinalized);
  const [settings, setSettings] = useState(() => settingsWithDefaults(exam.settings));
  const [saving, setSaving] = useState(false);
  const classRows = useLoadFromDB({ store: 'classes', pageSize: 500 });
  const studentRows = useLoadFromDB({ store: 'students', pageSize: 1000 });
  const classes = useMemo(
    () =>
      classRows.items
        .filter((c) => isActiveClass(c))
        .map((c) => ({ id: String(c.id), label: titleCase(c.name, true) })),
    [classRows.items],
  );
  const students = useMemo(
    () =>
      studentRows.items.map((st) => ({
        id: String(st.id),
        label: [st.firstName, st.lastName].filter(Boolean).join(' '),
      })),
    [studentRows.items],
  );
  const entrance = exam.examCategory === 'ENTRANCE';
  const terms = sessions.termsOf(session);

  const save = async () => {
    const eventId = exam.eventId ?? exam.event?.id ?? null;
    const problem = !name.trim()
      ? 'Assessment name is required'
      : !date && !eventId
        ? 'Assessment date is required'
        : !session
          ? 'Session is required'
          : !term
            ? 'Term is required'
            : await checkAssessmentUnique(
                { name, termId: term, cassId: entrance ? null : cass || null },
                exam.id,
              );
    if (problem) {
      notify('error', problem);
      return;
    }
    setSaving(true);
    const ok = await updateAssessment(
      { client, online, notify, schoolId },
      {
        id: exam.id,
        name,
        instructions,
        isFinalized: finalized,
        session,
        term,
        cass: cass || null,
        examCategory: entrance ? 'ENTRANCE' : 'INTERNAL',
        targetClass: exam.targetClass ?? null,
        settings,
        examDate: date,
        eventId,
      },
    );
    setSaving(false);
    if (ok) await onSaved();
  };

  return (
    <KitModal
      title="Edit Assessment"
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel="Save Changes"
    >
      <KitField label="Exam Name *">
        <KitInput value={name} onChange={(e) => setName(e.target.value)} />
      </KitField>
      <KitField
        label="Exam Date *"
        hint={date ? 'This will update the linked exam event.' : undefined}
      >
        <KitInput type="date" value={date} onChange={(e) => setDate(e.target.value)} />
      </KitField>
      <KitRow>
        <KitField label="Session *">
          <KitSelect
            value={session}
            placeholder="Select session"
            options={sessions.sessions.map((s) => [s.id, sessionLabel(s.year)] as const)}
            onChange={(e) => {
              setSession(e.target.value);
              setTerm('');
              setCass('');
            }}
          />
        </KitField>
        <KitField label="Term *">
          <KitSelect
            value={term}
            placeholder="Select term"
            options={terms.map((t) => [t.id, String(t.name ?? '')] as const)}
            onChange={(e) => {
              setTerm(e.target.value);
              setCass('');
            }}
          />
        </KitField>
      </KitRow>
      <KitField label="CASS Component (optional)">
        <KitSelect
          value={cass}
          placeholder="— None —"
          disabled={entrance}
          options={cassOptionsOf(terms.find((t) => t.id === term))}
          onChange={(e) => setCass(e.target.value)}
        />
      </KitField>
      <KitField label="Instructions">
        <KitTextArea
          placeholder="General instructions shown to students…"
          value={instructions}
          onChange={(e) => setInstructions(e.target.value)}
        />
      </KitField>
      <label>
        <input
          type="checkbox"
          checked={finalized}
          onChange={(e) => setFinalized(e.target.checked)}
        />{' '}
        Finalized (locks editing)
      </label>
      <ExamSettingsEditor
        settings={settings}
        onChange={setSettings}
        classes={classes}
        students={students}
      />
    </KitModal>
  );
}
