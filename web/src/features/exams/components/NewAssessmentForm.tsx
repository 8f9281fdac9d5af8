// The "New Assessment" form: it checks the four required fields, then hands the assessment to
// the page, which checks again and saves it.
import { useEffect, useState } from 'react';
import { KitField, KitInput, KitModal, KitRow, KitSelect, useNotify } from '@/ui/kit';
import { useClassNames } from '@/ui/naming/useClassNames';
import type { SessionsData } from '@/ui/sessions';
import { sessionLabel } from '@tvh/common/sessions/sessionEntries';
import { missingAssessmentField } from '../model/assessmentRules';
import type { NewAssessment } from '../model/assessmentWrites';

type Category = 'INTERNAL' | 'ENTRANCE';

const CATEGORY_OPTIONS = [
  ['INTERNAL', 'Internal (counts toward reports)'],
  ['ENTRANCE', 'Entrance / admissions exam'],
] as const;

interface CassOption {
  id?: unknown;
  name?: unknown;
  percentage?: unknown;
}

export function cassOptionsOf(term: { cass?: unknown } | undefined) {
  const list = Array.isArray(term?.cass) ? (term.cass as CassOption[]) : [];
  return list
    .filter((c) => typeof c.id === 'string' && c.id)
    .map((c) => [String(c.id), `${String(c.name ?? '')} (${String(c.percentage ?? 0)}%)`] as const);
}

export function NewAssessmentForm({
  sessions,
  onCancel,
  onCreate,
}: {
  sessions: SessionsData;
  onCancel: () => void;
  onCreate: (input: NewAssessment) => Promise<boolean>;
}) {
  const notify = useNotify();
  const { classNames } = useClassNames();
  const [name, setName] = useState('');
  const [session, setSession] = useState(sessions.currentSessionId);
  const [term, setTerm] = useState('');
  const [date, setDate] = useState('');
  const [cass, setCass] = useState('');
  const [category, setCategory] = useState<Category>('INTERNAL');
  const [target, setTarget] = useState('');
  const [saving, setSaving] = useState(false);

  // The school's current session, once the sessions have been read, unless one was chosen.
  const current = sessions.currentSessionId;
  useEffect(() => {
    setSession((chosen) => chosen || current);
  }, [current]);

  const terms = sessions.termsOf(session);
  const cassOptions = cassOptionsOf(terms.find((t) => t.id === term));
  const entrance = category === 'ENTRANCE';

  const submit = async () => {
    const missing = missingAssessmentField({ name, session, term, date });
    if (missing) {
      notify('error', missing);
      return;
    }
    setSaving(true);
    try {
      await onCreate({
        name: name.trim(),
        session,
        term,
        cass: entrance ? null : cass || null,
        examCategory: category,
        targetClass: entrance && target !== '' ? Number(target) : null,
        examDate: date,
      });
    } finally {
      setSaving(false);
    }
  };

  return (
    <KitModal
      title="New Assessment"
      onClose={onCancel}
      onSave={() => void submit()}
      saving={saving}
      saveLabel="Create Assessment"
      savingLabel="Creating…"
    >
      <KitField label="Assessment Name *">
        <KitInput
          placeholder="e.g. First Term Examination"
          value={name}
          onChange={(e) => setName(e.target.value)}
        />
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
      <KitRow>
        <KitField label="Assessment Date *">
          <KitInput type="date" value={date} onChange={(e) => setDate(e.target.value)} />
        </KitField>
        <KitField label="Assessment Type">
          <KitSelect
            value={category}
            options={CATEGORY_OPTIONS}
            onChange={(e) => {
              const next = e.target.value as Category;
              setCategory(next);
              if (next === 'ENTRANCE') setCass('');
              else setTarget('');
            }}
          />
        </KitField>
      </KitRow>
      <KitField
        label="CASS Component (optional)"
        hint={
          entrance
            ? "Entrance exams can't be linked to a CASS component — their results must not count toward internal reports."
            : undefined
        }
      >
        <KitSelect
          value={cass}
          placeholder="— None —"
          disabled={entrance || cassOptions.length === 0}
          options={cassOptions}
          onChange={(e) => setCass(e.target.value)}
        />
      </KitField>
      {entrance ? (
        <KitField
          label="Content targets class level"
          hint="Lets pupils currently in a different class (e.g. Primary 6) see this exam's questions at the level they're testing into (e.g. JSS1) — set who may take it below via Access settings."
        >
          <KitSelect
            value={target}
            placeholder="Same as each pupil's own class"
            options={classNames.map((n, i) => [i, n] as const)}
            onChange={(e) => setTarget(e.target.value)}
          />
        </KitField>
      ) : null}
    </KitModal>
  );
}
