// Runs the server's check of the whole ledger, lists checkpoints and compares a code from an
// e-mailed checkpoint.
import { useApolloClient, useQuery } from '@apollo/client';
import { useState } from 'react';
import {
  CHECK_LEDGER_ENTRY,
  LEDGER_CHECKPOINTS,
  SEND_LEDGER_CHECKPOINT,
  SET_LEDGER_CHECKPOINT_EMAILS,
  VERIFY_LEDGER,
} from '../api/ledgerDocuments';
import { KitButton, KitField, KitInput, KitModal, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { queryOrThrow } from '@/ui/data/serverCall';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { CHECK_PROBLEMS, ENTRY_CHECK_RESULTS } from '@tvh/common/ledger/ledgerTexts';
import styles from '../pages/AccountabilityLedger.module.css';

interface Verification {
  ok: boolean;
  checked: number;
  firstBrokenSeq: number | null;
  problem: string | null;
  missing: number[] | null;
  otherKey: number | null;
  keyed: boolean;
  checkpointsChecked: number | null;
  checkpointMismatches: number[] | null;
}

interface Checkpoint {
  id: string;
  seq: number;
  at: string;
  emailedTo: string | null;
  emailedAt: string | null;
}

const GROUPED = new Intl.NumberFormat('en-GB');
const numbers = (list: number[]) => list.map((n) => `#${n}`).join(', ');

function CheckResult({ v }: { v: Verification }) {
  if (v.ok)
    return (
      <p>
        <strong>No problem found.</strong>
        {` All ${GROUPED.format(v.checked)} entries are in order, none is missing, and none has been changed since it was written.`}
        {v.checkpointsChecked
          ? ` All ${v.checkpointsChecked} earlier checkpoints still match.`
          : ''}
      </p>
    );
  const missing = v.missing ?? [];
  const mismatches = v.checkpointMismatches ?? [];
  return (
    <p className={styles.problem}>
      <strong>{`A problem was found at entry #${v.firstBrokenSeq}:`}</strong>
      {` ${(v.problem && CHECK_PROBLEMS[v.problem]) || 'it does not check out'}.`}
      {missing.length ? ` Missing: ${numbers(missing)}.` : ''}
      {mismatches.length ? ` Checkpoints that no longer match: ${numbers(mismatches)}.` : ''}
      {' Contact TVH support before relying on the entries from that point on.'}
    </p>
  );
}

function Checkpoints() {
  const run = useToastedMutation();
  const notify = useNotify();
  const [sending, setSending] = useState(false);
  const answer = useQuery(LEDGER_CHECKPOINTS, { fetchPolicy: 'network-only' });
  const data = answer.data?.ledgerCheckpoints;

  const send = async () => {
    setSending(true);
    const done = await run<{ sendLedgerCheckpoint: Checkpoint | null }>(SEND_LEDGER_CHECKPOINT, {});
    setSending(false);
    if (!done) return;
    const cp = done.sendLedgerCheckpoint;
    if (!cp) notify('error', 'The ledger has no entries yet');
    else if (cp.emailedAt) notify('success', `Checkpoint emailed to ${cp.emailedTo}`);
    else notify('error', 'Checkpoint saved, but the email could not be sent');
    await answer.refetch().catch(() => undefined);
  };

  const toggle = async () => {
    const enabled = !data?.emailEnabled;
    const done = await run(
      SET_LEDGER_CHECKPOINT_EMAILS,
      { enabled },
      enabled ? 'Weekly checkpoint email switched on' : 'Weekly checkpoint email switched off',
    );
    if (done) await answer.refetch().catch(() => undefined);
  };

  return (
    <section className={styles.checkSection}>
      <h3 className={styles.sectionTitle}>Checkpoints</h3>
      {answer.error ? <p className={styles.error}>{answer.error.message}</p> : null}
      <p className={styles.muted}>
        {`Each week that the ledger has new entries, the number and code of its last entry are emailed to ${data?.email || "the school's email address"}. Keep those emails: they are a record held outside TVH.`}
      </p>
      <div className={styles.buttons}>
        <KitButton kind="ghost" busy={sending} onClick={() => void send()} busyLabel="Sending…">
          Email a checkpoint now
        </KitButton>
        {data ? (
          <KitButton kind="ghost" onClick={() => void toggle()}>
            {data.emailEnabled ? 'Switch weekly email off' : 'Switch weekly email on'}
          </KitButton>
        ) : null}
      </div>
      {data?.items.length ? (
        <ul className={styles.checkpoints}>
          {data.items.slice(0, 6).map((cp) => (
            <li key={cp.id}>
              {`Entry #${cp.seq} on ${formatDate(cp.at)}`}
              {cp.emailedTo ? `, emailed to ${cp.emailedTo}` : ', not emailed'}
            </li>
          ))}
        </ul>
      ) : null}
    </section>
  );
}

function CompareCode() {
  const client = useApolloClient();
  const [seq, setSeq] = useState('');
  const [code, setCode] = useState('');
  const [checking, setChecking] = useState(false);
  const [outcome, setOutcome] = useState<{ text: string; ok: boolean } | null>(null);
  const number = Number(seq);
  const canCompare = seq !== '' && Number.isInteger(number) && number >= 1 && code.trim() !== '';

  const compare = async () => {
    setChecking(true);
    try {
      const res = await queryOrThrow(client, CHECK_LEDGER_ENTRY, {
        seq: number,
        hash: code.trim(),
      });
      const result = ENTRY_CHECK_RESULTS[res.checkLedgerEntry.result];
      setOutcome(result ?? { text: res.checkLedgerEntry.result, ok: false });
    } catch (err) {
      setOutcome({ text: (err as Error).message, ok: false });
    } finally {
      setChecking(false);
    }
  };

  return (
    <section className={styles.checkSection}>
      <h3 className={styles.sectionTitle}>Check a code from an email</h3>
      <div className={styles.compareRow}>
        <KitField label="Entry number">
          <KitInput type="number" min={1} value={seq} onChange={(e) => setSeq(e.target.value)} />
        </KitField>
        <KitField label="Its code">
          <KitInput value={code} onChange={(e) => setCode(e.target.value)} />
        </KitField>
        <KitButton
          busy={checking}
          disabled={!canCompare}
          onClick={() => void compare()}
          busyLabel="Checking…"
        >
          Compare
        </KitButton>
      </div>
      {outcome ? (
        <p className={outcome.ok ? styles.good : styles.error} role="status">
          {outcome.text}
        </p>
      ) : null}
    </section>
  );
}

export function LedgerCheckDialog({ onClose }: { onClose: () => void }) {
  const answer = useQuery(VERIFY_LEDGER, {
    fetchPolicy: 'network-only',
  });
  const v = answer.data?.verifyLedger;
  return (
    <KitModal title="Check the ledger" onClose={onClose}>
      {answer.error ? <p className={styles.error}>{answer.error.message}</p> : null}
      {!answer.error && !v ? <p className={styles.muted}>Checking every entry…</p> : null}
      {v ? (
        <>
          <CheckResult v={v} />
          {v.otherKey ? (
            <p className={styles.muted}>
              {`${v.otherKey} older entries were signed with an earlier key. Their order was checked; their content could not be rechecked.`}
            </p>
          ) : null}
          {!v.keyed ? (
            <p className={styles.muted}>
              This server has no signing key set, so the check can find a missing or reordered
              entry, and an edit made by someone who did not also recompute the chain.
            </p>
          ) : null}
        </>
      ) : null}
      <p className={styles.muted}>
        What a pass means: the ledger is as TVH wrote it. By itself it cannot rule out someone with
        direct access to the database and the signing key rebuilding all of it. The checkpoint
        emails below are your own copy to compare against.
      </p>
      <Checkpoints />
      <CompareCode />
    </KitModal>
  );
}
