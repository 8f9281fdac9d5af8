// Scratch-card PINs for the website's result checker, for the administrator alone.
import { formatDate } from '@tvh/common/dates/formatDate';
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { KitBadge, KitButton, KitField, KitInput, KitPage, KitSelect, KitTable } from '@/ui/kit';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { enqueueDownload } from '@/ui/downloads';
import { nameText } from '@tvh/common/naming/personName';
import { withDetail } from '@tvh/common/naming/textCase';
import { printHtmlInHiddenFrame } from '@/ui/printing';
import { useAppSelector } from '@/ui/store/hooks';
import {
  GENERATE_RESULT_PINS,
  GET_RESULT_PIN_BATCHES,
  GET_RESULT_PINS,
  SET_RESULT_PIN_BATCH_ACTIVE,
} from '../api/websiteDocuments';
import { errorText, useWebsite } from '../WebsiteProvider';
import { useServerRead } from '../hooks/useServerRead';
import {
  cardAddress,
  endOfDayIso,
  groupPin,
  pinCardsHtml,
  pinCsv,
  PIN_CSV_TYPE,
} from '../model/pinCards';
import styles from '../website.module.css';
import type { GenerateResultPinsAnswer } from '@/sync/answers.generated';

export const CHECKER_OFF =
  'The result checker is switched off on your website. Turn it on in Look & settings, then publish.';

interface Batch {
  batch: string;
  label: string | null;
  count: number;
  used: number;
  maxUses: number;
  termName: string | null;
  expiresAt: string | null;
  isActive: boolean;
  createdAt: string;
}

interface Pin {
  serial: string;
  usesCount: number;
  maxUses: number;
  studentName: string | null;
  studentId: string | null;
  lastUsedAt: string | null;
}

type NewBatch = GenerateResultPinsAnswer['generateResultPins'];

interface SchoolTerms {
  name?: string;
  session?: { terms?: { id?: string; _id?: string; name?: string }[] } | null;
}

function GenerateForm({
  terms,
  onMade,
}: {
  terms: { id: string; name: string }[];
  onMade: (batch: NewBatch) => void;
}) {
  const client = useApolloClient();
  const { notify } = useWebsite();
  const [count, setCount] = useState('100');
  const [uses, setUses] = useState('5');
  const [termId, setTermId] = useState('');
  const [expires, setExpires] = useState('');
  const [label, setLabel] = useState('');
  const [running, setRunning] = useState(false);
  const countOk = count.trim() !== '' && Number(count) > 0;

  const generate = async () => {
    setRunning(true);
    try {
      const answer = await mutateOrThrow(client, GENERATE_RESULT_PINS, {
        input: {
          count: Number(count),
          maxUses: Number(uses),
          termId: termId || null,
          expiresAt: expires ? endOfDayIso(expires) : null,
          label: label.trim() || null,
        },
      });
      onMade(answer.generateResultPins);
    } catch (err) {
      notify('error', errorText(err));
    } finally {
      setRunning(false);
    }
  };

  return (
    <section className={styles.card} aria-label="Generate cards">
      <h2 className={styles.cardTitle}>Generate cards</h2>
      <div className={styles.grid2}>
        <KitField label="How many cards">
          <KitInput
            type="number"
            min={1}
            max={2000}
            required
            value={count}
            onChange={(e) => setCount(e.target.value)}
          />
        </KitField>
        <KitField label="Uses per card" hint="Each result opened uses the card once.">
          <KitInput
            type="number"
            min={1}
            max={100}
            value={uses}
            onChange={(e) => setUses(e.target.value)}
          />
        </KitField>
        <KitField label="Term">
          <KitSelect
            options={[['', 'Any published term'], ...terms.map((t) => [t.id, t.name] as const)]}
            value={termId}
            onChange={(e) => setTermId(e.target.value)}
          />
        </KitField>
        <KitField label="Expires on">
          <KitInput type="date" value={expires} onChange={(e) => setExpires(e.target.value)} />
        </KitField>
        <KitField label="Label" hint="Optional, for your records">
          <KitInput
            value={label}
            maxLength={80}
            placeholder="First term 2026"
            onChange={(e) => setLabel(e.target.value)}
          />
        </KitField>
      </div>
      <div>
        <KitButton
          busy={running}
          disabled={!countOk}
          onClick={() => void generate()}
          busyLabel="Generating…"
        >
          Generate
        </KitButton>
      </div>
    </section>
  );
}

function NewCards({
  made,
  school,
  siteUrl,
  onDone,
}: {
  made: NewBatch;
  school: string;
  siteUrl: string | null;
  onDone: () => void;
}) {
  const { notify } = useWebsite();
  const address = cardAddress(siteUrl);
  return (
    <section className={styles.card} aria-label="New cards">
      <div className={styles.between}>
        <h2 className={styles.cardTitle}>
          {made.count} new cards — {made.label || made.batch}
        </h2>
        <div className={`${styles.row} ${styles.noPrint}`}>
          <KitButton
            onClick={() =>
              printHtmlInHiddenFrame(pinCardsHtml(school, siteUrl, made.pins)).catch(
                (err: unknown) => notify('error', errorText(err)),
              )
            }
          >
            Print cards
          </KitButton>
          <KitButton
            kind="ghost"
            onClick={() =>
              enqueueDownload({
                kind: 'blob',
                blob: new Blob([pinCsv(school, siteUrl, made.pins)], { type: PIN_CSV_TYPE }),
                fileName: `${made.batch}.csv`,
              })
            }
          >
            Download CSV
          </KitButton>
          <KitButton kind="ghost" onClick={onDone}>
            Done
          </KitButton>
        </div>
      </div>
      <p className={`${styles.notice} ${styles.noPrint}`} role="alert">
        Print or download these now — the PINs can&apos;t be shown again once you leave this page.
      </p>
      <ul className={styles.pins} aria-label="Cards">
        {made.pins.map((p) => (
          <li key={p.serial} className={styles.pinCard}>
            <strong>{school}</strong>
            <span>
              Serial: <span className={styles.code}>{p.serial}</span>
            </span>
            <span>
              PIN: <span className={styles.code}>{groupPin(p.pin)}</span>
            </span>
            {address ? <span className={styles.muted}>{address}</span> : null}
          </li>
        ))}
      </ul>
    </section>
  );
}

function BatchPins({ batch }: { batch: string }) {
  const read = useServerRead<{ resultPins: Pin[] }>(GET_RESULT_PINS, { batch });
  return (
    <KitTable<Pin>
      rowKey="serial"
      rows={read.data?.resultPins ?? []}
      state={{
        loading: read.loading,
        error: read.failed ? "Couldn't load the cards. Check your connection." : null,
      }}
      columns={[
        { head: 'Serial', cell: (p) => p.serial },
        { head: 'Used', cell: (p) => `${p.usesCount} / ${p.maxUses}` },
        {
          head: 'Student',
          cell: (p) =>
            p.studentName
              ? withDetail(nameText(p.studentName), (p.studentId ?? '').toUpperCase())
              : 'Not used yet',
        },
        {
          head: 'Last used',
          cell: (p) => (p.lastUsedAt ? formatDate(p.lastUsedAt, true) : ''),
        },
      ]}
    />
  );
}

export function PinsPage() {
  const client = useApolloClient();
  const { site, notify } = useWebsite();
  const school = useAppSelector((s) => s.school.school as SchoolTerms | null);
  const terms = (school?.session?.terms ?? [])
    .map((t) => ({ id: t.id ?? t._id ?? '', name: t.name ?? '' }))
    .filter((t) => t.id);
  const batches = useServerRead<{ resultPinBatches: Batch[] }>(GET_RESULT_PIN_BATCHES, {});
  const [made, setMade] = useState<NewBatch | null>(null);
  const [opened, setOpened] = useState<string | null>(null);
  const [switching, setSwitching] = useState<string | null>(null);
  const checkerOff = site?.draft?.sections?.showResultChecker === false;

  const setActive = async (b: Batch) => {
    setSwitching(b.batch);
    try {
      await mutateOrThrow(client, SET_RESULT_PIN_BATCH_ACTIVE, {
        batch: b.batch,
        isActive: !b.isActive,
      });
      await batches.reload();
    } catch (err) {
      notify('error', errorText(err));
    } finally {
      setSwitching(null);
    }
  };

  return (
    <KitPage
      title={<span className={styles.noPrint}>Result checker PINs</span>}
      hint={
        <span className={styles.noPrint}>
          Parents enter the student ID, the card&apos;s serial and PIN on your website&apos;s “Check
          result” page to see published report cards.
        </span>
      }
    >
      <div className={styles.stack}>
        {checkerOff ? <p className={`${styles.notice} ${styles.noPrint}`}>{CHECKER_OFF}</p> : null}
        {made ? (
          <NewCards
            made={made}
            school={school?.name ?? ''}
            siteUrl={site?.siteUrl ?? null}
            onDone={() => setMade(null)}
          />
        ) : (
          <GenerateForm
            terms={terms}
            onMade={(batch) => {
              setMade(batch);
              void batches.reload();
            }}
          />
        )}
        <section className={`${styles.card} ${styles.noPrint}`} aria-label="Batches">
          <h2 className={styles.cardTitle}>Batches</h2>
          <KitTable<Batch>
            rowKey="batch"
            rows={batches.data?.resultPinBatches ?? []}
            state={{
              loading: batches.loading,
              error:
                batches.failed && !batches.data
                  ? "Couldn't load the batches. Check your connection."
                  : null,
            }}
            empty="No cards generated yet."
            columns={[
              {
                head: 'Batch',
                cell: (b) => (
                  <span className={styles.row}>
                    <KitButton
                      kind="ghost"
                      onClick={() => setOpened(opened === b.batch ? null : b.batch)}
                    >
                      {b.label || b.batch}
                    </KitButton>
                    {!b.isActive ? <KitBadge tone="muted">Disabled</KitBadge> : null}
                  </span>
                ),
              },
              { head: 'Cards', cell: (b) => b.count },
              { head: 'Used', cell: (b) => b.used },
              { head: 'Term', cell: (b) => b.termName || 'Any' },
              {
                head: 'Expires',
                cell: (b) => (b.expiresAt ? formatDate(b.expiresAt) : '—'),
              },
              {
                head: 'Actions',
                cell: (b) => (
                  <KitButton
                    kind="ghost"
                    disabled={switching === b.batch}
                    aria-label={`${b.isActive ? 'Disable' : 'Enable'} ${b.label || b.batch}`}
                    onClick={() => void setActive(b)}
                  >
                    {b.isActive ? 'Disable' : 'Enable'}
                  </KitButton>
                ),
              },
            ]}
          />
          {opened ? <BatchPins batch={opened} /> : null}
        </section>
      </div>
    </KitPage>
  );
}
