// A paper's access codes: made on the server, kept here for display, copied one by one or all.
import { Copy } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { copyText } from '@/ui/copyText';
import { graphQLErrorText } from '@/ui/data/serverErrorText';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitBadge, KitButton, KitField, KitInput, KitModal, KitRow, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { counted } from '@tvh/common/naming/counted';
import { useGenerateExamCodes } from '../api/examCodes';
import styles from './ExamCodesDialog.module.css';

const COPIED_MS = 1500;

interface CodeRow {
  [field: string]: unknown;
  id: string;
  code: string;
  maxUses?: number | null;
  usesCount?: number | null;
  isActive?: boolean | number | null;
  expiresAt?: string | null;
}

/** The chosen day at 23:59:59 on this computer's clock, as an ISO text; null without a day. */
export function endOfLocalDay(day: string): string | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!m) return null;
  return new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]), 23, 59, 59).toISOString();
}

export function ExamCodesDialog({
  paper,
  onClose,
}: {
  paper: { id: string; type?: string | null };
  onClose: () => void;
}) {
  const notify = useNotify();
  const generating = useGenerateExamCodes(paper.id);
  const working = generating.saving;
  const [count, setCount] = useState('1');
  const [uses, setUses] = useState('1');
  const [expires, setExpires] = useState('');
  const [copied, setCopied] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(
    () => () => {
      if (timer.current) clearTimeout(timer.current);
    },
    [],
  );
  const codes = useLoadFromDB<CodeRow>({
    store: 'exam_access_codes',
    filters: { examTypeId: paper.id },
    pageSize: 200,
    orderBy: 'created_at DESC',
  });

  const generate = async () => {
    const n = Number(count);
    if (count.trim() === '' || !Number.isFinite(n) || n < 1) {
      notify('error', 'Enter a count of at least 1');
      return;
    }
    const perCode = Number(uses);
    const made = await generating.run({
      count: n,
      maxUsesPerCode: Number.isFinite(perCode) && perCode > 0 ? perCode : 1,
      expiresAt: expires ? endOfLocalDay(expires) : null,
    });
    if (!made) return;
    notify('success', `Generated ${counted(made.length, 'exam code')}`);
    await codes.reload();
  };

  const copyOne = async (code: string) => {
    try {
      await copyText(code);
      setCopied(code);
      if (timer.current) clearTimeout(timer.current);
      timer.current = setTimeout(() => setCopied(null), COPIED_MS);
    } catch (err) {
      notify('error', graphQLErrorText(err) || 'Could not copy the code.');
    }
  };

  const copyAll = async () => {
    try {
      await copyText(codes.items.map((c) => c.code).join('\n'));
      notify('success', 'Copied all codes');
    } catch (err) {
      notify('error', graphQLErrorText(err) || 'Could not copy the codes.');
    }
  };

  return (
    <KitModal title={`Exam Codes — ${paper.type ?? ''}`} onClose={onClose}>
      <KitRow>
        <KitField label="How many codes?">
          <KitInput
            type="number"
            min={1}
            value={count}
            onChange={(e) => setCount(e.target.value)}
          />
        </KitField>
        <KitField label="Uses per code">
          <KitInput type="number" min={1} value={uses} onChange={(e) => setUses(e.target.value)} />
        </KitField>
        <KitField label="Expires (optional)">
          <KitInput type="date" value={expires} onChange={(e) => setExpires(e.target.value)} />
        </KitField>
      </KitRow>
      <div className={styles.actions}>
        <KitButton busy={working} onClick={() => void generate()} busyLabel="Generating…">
          Generate Codes
        </KitButton>
        {codes.items.length > 0 ? (
          <KitButton kind="ghost" onClick={() => void copyAll()}>
            <Copy size={14} aria-hidden /> Copy All
          </KitButton>
        ) : null}
      </div>
      <h3 className={styles.heading}>Existing codes ({codes.items.length})</h3>
      {codes.loading && codes.items.length === 0 ? (
        <p className={styles.note}>Loading…</p>
      ) : codes.items.length === 0 ? (
        <p className={styles.note}>No codes generated yet for this paper.</p>
      ) : (
        <ul className={styles.codes}>
          {codes.items.map((c) => (
            <li key={c.id} className={styles.code}>
              <code className={styles.value}>{c.code}</code>
              <KitButton kind="ghost" onClick={() => void copyOne(c.code)}>
                {copied === c.code ? 'Copied!' : 'Copy'}
              </KitButton>
              <span className={styles.fact}>
                Uses {c.usesCount ?? 0} / {c.maxUses ?? 1}
              </span>
              <span className={styles.fact}>
                Status{' '}
                <KitBadge tone={c.isActive ? 'ok' : 'muted'}>
                  {c.isActive ? 'Active' : 'Inactive'}
                </KitBadge>
              </span>
              {c.expiresAt ? (
                <span className={styles.fact}>Expires {formatDate(c.expiresAt)}</span>
              ) : null}
            </li>
          ))}
        </ul>
      )}
    </KitModal>
  );
}
