// The school's accountability ledger: filtered and paged from the server, copied as CSV and PDF,
// checked, and the one correction made through it.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { LEDGER_EVENTS } from '../api/ledgerDocuments';
import { browserTimers, type Timers } from '@/sync/timers';
import { downloadCsv } from '@/ui/csv/downloadCsv';
import { queryOrThrow } from '@/ui/data/serverCall';
import {
  KitButton,
  KitField,
  KitInput,
  KitPage,
  KitSelect,
  PersonPicker,
  useNotify,
} from '@/ui/kit';
import {
  LedgerEntry,
  LedgerHistoryDialog,
  LEDGER_CSV_FILE,
  ledgerCsv,
  linkTarget,
  recordTarget,
  saveLedgerPdf,
  useLedgerAccess,
  type HistoryTarget,
} from '@/ui/ledger';
import { type LedgerEvent } from '@tvh/common/ledger/ledgerTypes';
import { useAppSelector } from '@/ui/store/hooks';
import { LedgerCheckDialog } from '../components/LedgerCheckDialog';
import { ScoreCorrectionDialog } from '../components/ScoreCorrectionDialog';
import { EMPTY_FILTER, ledgerFilter, type LedgerFilterState } from '../ledgerFilter';
import styles from './AccountabilityLedger.module.css';

export const LEDGER_PAGE_SIZE = 50;
export const FILTER_DELAY_MS = 300;
const OLDER_NOT_INCLUDED = 'the entries shown on screen; older ones are not included';

interface Page {
  entries: LedgerEvent[];
  nextBefore: number | null;
  loading: boolean;
  error: string | null;
}

function NoAccess({ loading }: { loading: boolean }) {
  return (
    <KitPage title="Ledger">
      <p className={styles.muted}>
        {loading
          ? 'Loading…'
          : 'The ledger can be read by the admin, and by staff the admin has given the "View audit ledger" permission. It needs a connection.'}
      </p>
    </KitPage>
  );
}

export function AccountabilityLedger({ timers = browserTimers }: { timers?: Timers }) {
  const { access, loading: accessLoading } = useLedgerAccess('network-only');
  if (!access?.canView) return <NoAccess loading={accessLoading} />;
  return <LedgerView canVerify={access.canVerify} groups={access.groups} timers={timers} />;
}

function LedgerView({
  canVerify,
  groups,
  timers,
}: {
  canVerify: boolean;
  groups: { key: string; label: string }[];
  timers: Timers;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const schoolName = useAppSelector((s) => (s.school.school as { name?: string }).name ?? null);
  const [filter, setFilter] = useState<LedgerFilterState>(EMPTY_FILTER);
  const [page, setPage] = useState<Page>({
    entries: [],
    nextBefore: null,
    loading: true,
    error: null,
  });
  const [history, setHistory] = useState<HistoryTarget | null>(null);
  const [dialog, setDialog] = useState<'check' | 'correct' | null>(null);
  const ticket = useRef(0);
  const sent = ledgerFilter(filter);
  const sentKey = JSON.stringify(sent);

  const load = useCallback(
    async (before: number | null) => {
      const mine = ++ticket.current;
      setPage((p) => ({ ...p, loading: true }));
      try {
        const res = await queryOrThrow<{
          ledgerEvents: { nextBefore: number | null; items: LedgerEvent[] };
        }>(client, LEDGER_EVENTS, {
          filter: JSON.parse(sentKey),
          before,
          limit: LEDGER_PAGE_SIZE,
        });
        if (mine !== ticket.current) return;
        const answer = res.ledgerEvents;
        setPage((p) => ({
          entries: before === null ? answer.items : [...p.entries, ...answer.items],
          nextBefore: answer.nextBefore,
          loading: false,
          error: null,
        }));
      } catch (err) {
        if (mine !== ticket.current) return;
        setPage((p) => ({ ...p, loading: false, error: (err as Error).message }));
      }
    },
    [client, sentKey],
  );

  useEffect(() => {
    const handle = timers.setTimeout(() => void load(null), FILTER_DELAY_MS);
    return () => timers.clearTimeout(handle);
  }, [load, timers]);

  const set = (patch: Partial<LedgerFilterState>) => setFilter((f) => ({ ...f, ...patch }));
  const shown = page.entries;

  const savePdf = async () => {
    try {
      await saveLedgerPdf(
        shown,
        {
          title: 'Accountability Ledger',
          schoolName,
          note: page.nextBefore !== null ? OLDER_NOT_INCLUDED : null,
        },
        'accountability-ledger.pdf',
      );
    } catch {
      notify('error', 'The PDF could not be made.');
    }
  };

  return (
    <KitPage
      title="Accountability Ledger"
      hint="Who entered, changed, approved or reversed a record, when, and what it held before and after."
      actions={
        <>
          <KitButton kind="ghost" onClick={() => setDialog('correct')}>
            Correct a score
          </KitButton>
          <KitButton
            kind="ghost"
            disabled={shown.length === 0}
            onClick={() => void downloadCsv(ledgerCsv(shown), LEDGER_CSV_FILE)}
          >
            CSV
          </KitButton>
          <KitButton kind="ghost" disabled={shown.length === 0} onClick={() => void savePdf()}>
            PDF
          </KitButton>
          {canVerify ? (
            <KitButton onClick={() => setDialog('check')}>Check ledger</KitButton>
          ) : null}
        </>
      }
    >
      <p className={styles.note}>
        Entries are written by the server as records are saved. Nobody can add, edit or delete one
        from any TVH app, and each entry is numbered and chained to the one before it, so a change
        made behind the app is found by &quot;Check ledger&quot;. The ledger starts from the day it
        was switched on.
      </p>
      <div className={styles.filters}>
        <KitField label="Show">
          <KitSelect
            placeholder="Everything"
            value={filter.group}
            options={groups.map((g) => [g.key, g.label] as const)}
            onChange={(e) => set({ group: e.target.value })}
          />
        </KitField>
        <KitField label="Search">
          <KitInput
            placeholder="A person, record or reason"
            value={filter.search}
            onChange={(e) => set({ search: e.target.value })}
          />
        </KitField>
        <KitField label="From">
          <KitInput
            type="date"
            value={filter.from}
            onChange={(e) => set({ from: e.target.value })}
          />
        </KitField>
        <KitField label="To">
          <KitInput type="date" value={filter.to} onChange={(e) => set({ to: e.target.value })} />
        </KitField>
        <PersonPicker
          label="One student"
          kind="STUDENT"
          value={filter.student}
          onChange={(student) => set({ student })}
        />
        <KitField label="Scores">
          <span className={styles.check}>
            <input
              type="checkbox"
              checked={filter.afterPublished}
              onChange={(e) => set({ afterPublished: e.target.checked })}
            />
            Only changes made after a report was published
          </span>
        </KitField>
      </div>
      {page.error ? <p className={styles.error}>{page.error}</p> : null}
      {shown.length ? (
        <ol className={styles.entries} aria-label="Ledger entries">
          {shown.map((entry) => (
            <LedgerEntry
              key={entry.id}
              entry={entry}
              onRecordHistory={(e) => setHistory(recordTarget(e))}
              onLink={(link) => setHistory(linkTarget(link))}
            />
          ))}
        </ol>
      ) : null}
      {page.loading ? <p className={styles.muted}>Loading…</p> : null}
      {!page.loading && !page.error && shown.length === 0 ? (
        <p className={styles.muted}>No entries match.</p>
      ) : null}
      {page.nextBefore !== null && !page.loading ? (
        <div className={styles.more}>
          <KitButton kind="ghost" onClick={() => void load(page.nextBefore)}>
            Show older entries
          </KitButton>
        </div>
      ) : null}
      {history ? <LedgerHistoryDialog target={history} onClose={() => setHistory(null)} /> : null}
      {dialog === 'check' ? <LedgerCheckDialog onClose={() => setDialog(null)} /> : null}
      {dialog === 'correct' ? (
        <ScoreCorrectionDialog
          onClose={() => setDialog(null)}
          onCorrected={() => void load(null)}
        />
      ) : null}
    </KitPage>
  );
}
