// Entrance-exam access codes: made in batches for one paper, copied out for the candidates.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import {
  ADMISSION_ACCESS_CODES,
  ENTRANCE_EXAM_PAPERS,
  MAKE_ACCESS_CODES,
} from '../api/delegatedStudentDocuments';
import {
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitSelect,
  KitTable,
  useNotify,
  type KitColumn,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { copyText } from '@/ui/copyText';
import {
  accessCodesInput,
  codeStatus,
  unusedCodes,
  usedText,
  type AccessCode,
  type CodesForm,
} from './studentsScreenModel';
import styles from './StudentsScreen.module.css';

const TONES: Record<string, 'ok' | 'muted' | 'warn' | 'bad'> = {
  Ready: 'ok',
  'Used up': 'muted',
  Expired: 'warn',
  'Switched off': 'bad',
};

export function AccessCodesTab({ school }: { school: string | null }) {
  const client = useApolloClient();
  const run = useToastedMutation();
  const notify = useNotify();
  const [papers, setPapers] = useState<{ id: string; name: string }[] | null>(null);
  const [codes, setCodes] = useState<AccessCode[] | null>(null);
  const [error, setError] = useState<unknown>(null);
  const [making, setMaking] = useState(false);
  const [form, setForm] = useState<CodesForm>({
    examTypeId: '',
    count: '10',
    uses: '1',
    validUntil: '',
  });

  useEffect(() => {
    if (!school) return;
    client
      .query({
        query: ENTRANCE_EXAM_PAPERS,
        variables: { school },
        fetchPolicy: 'network-only',
      })
      .then(
        (a) => {
          const list = a.data?.entranceExamPapers ?? [];
          setPapers(list);
          setForm((f) => ({ ...f, examTypeId: f.examTypeId || list[0]?.id || '' }));
        },
        (err: unknown) => {
          setPapers([]);
          setError(err);
        },
      );
  }, [client, school]);

  const loadCodes = useCallback(async () => {
    if (!school || !form.examTypeId) return;
    try {
      const a = await client.query<{ examAccessCodes: { items: AccessCode[] } }>({
        query: ADMISSION_ACCESS_CODES,
        variables: { input: { school, examTypeId: form.examTypeId, limit: 500 } },
        fetchPolicy: 'network-only',
      });
      setCodes(a.data?.examAccessCodes?.items ?? []);
      setError(null);
    } catch (err) {
      setError(err);
    }
  }, [client, form.examTypeId, school]);

  useEffect(() => {
    void loadCodes();
  }, [loadCodes]);

  const make = async () => {
    setMaking(true);
    const input = accessCodesInput(form, school);
    const done = await run(MAKE_ACCESS_CODES, { input }, `${input.count} codes made`);
    setMaking(false);
    if (done) await loadCodes();
  };

  const copy = async () => {
    const unused = unusedCodes(codes ?? []);
    try {
      await copyText(unused.join('\n'));
      notify('success', `${unused.length} unused codes copied`);
    } catch (err) {
      notify(
        'error',
        err instanceof Error && err.message ? err.message : 'Could not copy the codes.',
      );
    }
  };

  if (papers === null) return <p className={styles.note}>Loading…</p>;
  if (papers.length === 0)
    return (
      <p className={styles.note}>
        There is no entrance exam yet. The admin sets one up under Exams (category: Entrance); its
        papers then appear here.
      </p>
    );

  const now = new Date();
  const columns: KitColumn<AccessCode>[] = [
    { head: 'Code', cell: (c) => <span className={styles.code}>{c.code}</span> },
    { head: 'Used', cell: usedText },
    { head: 'Valid until', cell: (c) => (c.expiresAt ? formatDate(c.expiresAt) : 'No end date') },
    {
      head: 'Status',
      cell: (c) => {
        const status = codeStatus(c, now);
        return <KitBadge tone={TONES[status]}>{status}</KitBadge>;
      },
    },
  ];
  const set = (key: keyof CodesForm) => (e: { target: { value: string } }) =>
    setForm((f) => ({ ...f, [key]: e.target.value }));

  return (
    <>
      <div className={styles.codesForm}>
        <KitField label="Entrance exam paper">
          <KitSelect
            value={form.examTypeId}
            onChange={set('examTypeId')}
            options={papers.map((p) => [p.id, p.name] as const)}
          />
        </KitField>
        <KitField label="How many codes">
          <KitInput type="number" min={1} max={500} value={form.count} onChange={set('count')} />
        </KitField>
        <KitField label="Uses per code">
          <KitInput type="number" min={1} value={form.uses} onChange={set('uses')} />
        </KitField>
        <KitField label="Valid until (optional)">
          <KitInput type="date" value={form.validUntil} onChange={set('validUntil')} />
        </KitField>
      </div>
      <div className={styles.codeButtons}>
        <KitButton disabled={making || !form.examTypeId} onClick={() => void make()}>
          {making ? 'Making…' : 'Make codes'}
        </KitButton>
        <KitButton kind="ghost" disabled={!codes?.length} onClick={() => void copy()}>
          Copy unused codes
        </KitButton>
      </div>
      <p className={styles.note}>
        A candidate types a code into the exam app, enters their name, and sits this paper. Give
        each candidate their own code.
      </p>
      <KitTable
        columns={columns}
        rows={codes ?? []}
        state={{ loading: codes === null, error }}
        empty="No codes yet."
      />
    </>
  );
}
