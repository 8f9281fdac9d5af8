// The outbox of this computer: what waits to be sent, what the server refused or changed first,
// what was sent lately and what is kept here, with the ways to settle each change.
import { useCallback, useEffect, useState } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { DB } from '../../db';
import { storeDisplayName } from '../../sync/storeLabels';
import { useOptionalSyncEngine } from '../../sync/SyncEngineProvider';
import { lastRotatingBackupAt } from '../backups/lastBackupTime';
import { latestRead } from '../data/latestRead';
import { KitBadge, KitButton, KitPage, KitTable, useNotify } from '../kit';
import type { ChangeQueue } from './changeActions';
import { ChangeDetail, type DetailChange } from './ChangeDetail';
import { attentionLabel, changeTitle, operationLabel, sentLabel } from './changeTexts';
import { lastFullSyncView, pillView, relativeTime } from './syncStatusTexts';
import { useSyncStatus, type StatusSource } from './useSyncStatus';
import styles from './SyncCentre.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';
import { ScreenLink } from '../layout/ScreenLink';

type Tab = 'attention' | 'waiting' | 'sent' | 'local';

interface CentreData {
  attention: DetailChange[];
  waiting: DetailChange[];
  sent: (DetailChange & { syncedAt: string | null; nextAttemptAt: string | null })[];
  stores: { store: string; count: number | null; lastSuccess: string | null }[];
  lastOnlineCheck: string | null;
}

/** The tab the Centre opens on: what needs the user, else what waits, else this computer's copy. */
const firstTabOf = (data: CentreData): Tab =>
  data.attention.length > 0 ? 'attention' : data.waiting.length > 0 ? 'waiting' : 'local';

/** What the page reads and changes of the local database. */
export interface CentreSource extends ChangeQueue, StatusSource {
  getSyncQueue(view: 'waiting' | 'attention' | 'sent'): Promise<unknown[]>;
  getMetaPrefix(prefix: string): Promise<Record<string, string | null>>;
  getMeta(key: string): Promise<string | null>;
  countLocal(store: string): Promise<number | null>;
}

const EMPTY_TEXTS: Record<Exclude<Tab, 'local'>, string> = {
  attention: 'Nothing needs you. Every change was accepted or is on its way.',
  waiting: 'Nothing waiting. Everything saved here has reached the server.',
  sent: 'Nothing sent in the last 7 days.',
};

const number = (n: number) => n.toLocaleString();

function signInRole(): string {
  try {
    const auth = JSON.parse(localStorage.getItem('auth') ?? 'null') as { type?: unknown } | null;
    return typeof auth?.type === 'string' ? auth.type : 'admin';
  } catch {
    return 'admin';
  }
}

function waitingStatus(c: DetailChange & { nextAttemptAt: string | null }, now: number): string {
  if (c.status === 'syncing') return 'Sending now';
  if (c.kind === 'DEFERRED') return c.lastError || 'Waiting for a related record';
  if (c.status === 'failed') {
    const due = c.nextAttemptAt ? Date.parse(c.nextAttemptAt) : now;
    const m = Math.max(0, Math.round((due - now) / 60_000));
    const when = m === 0 ? 'on the next sync' : `in ${m} min`;
    return `Didn't go through (tried ${c.retryCount}×). Trying again ${when}.`;
  }
  return 'Saved on this computer';
}

function byStore<T extends { storeName: string }>(rows: readonly T[]) {
  const groups = new Map<string, T[]>();
  for (const r of rows) groups.set(r.storeName, [...(groups.get(r.storeName) ?? []), r]);
  return [...groups.entries()].sort((a, b) =>
    storeDisplayName(a[0]).localeCompare(storeDisplayName(b[0])),
  );
}

export function SyncCentre({
  source = DB as unknown as CentreSource,
  now = Date.now,
}: {
  source?: CentreSource;
  now?: () => number;
}) {
  // Every role's area has its own settings, each with Backup & Restore.
  const area = useLocation().pathname.split('/')[1] ?? '';
  const status = useSyncStatus({ source });
  const engine = useOptionalSyncEngine();
  const notify = useNotify();
  const navigate = useNavigate();
  const [data, setData] = useState<CentreData | null>(null);
  const [tab, setTab] = useState<Tab | null>(null);
  const [open, setOpen] = useState<DetailChange | null>(null);
  const [running, setRunning] = useState(false);
  // Every change of the counts starts a read; a slow one must not put back older lists.
  const [beginLoad] = useState(latestRead);
  const view = pillView(status.state, status, now());

  const load = useCallback(async () => {
    if (!engine || !status.hasLocalData) return;
    const isLatest = beginLoad();
    try {
      const [attention, waiting, sent, successes, lastOnlineCheck] = await Promise.all([
        source.getSyncQueue('attention'),
        source.getSyncQueue('waiting'),
        source.getSyncQueue('sent'),
        source.getMetaPrefix('lastSuccess_'),
        source.getMeta('lastOnlineCheck'),
      ]);
      const stores = await Promise.all(
        engine.storeNames.map(async (store) => ({
          store,
          count: await source.countLocal(store),
          // The prefix read hands the keys back without the prefix.
          lastSuccess: successes[store] ?? null,
        })),
      );
      stores.sort((a, b) => storeDisplayName(a.store).localeCompare(storeDisplayName(b.store)));
      if (!isLatest()) return;
      setData({
        attention: attention as DetailChange[],
        waiting: waiting as CentreData['sent'],
        sent: sent as CentreData['sent'],
        stores,
        lastOnlineCheck,
      });
    } catch (err) {
      console.error('[SyncCentre] load failed:', err instanceof Error ? err.message : String(err));
    }
  }, [beginLoad, engine, source, status.hasLocalData]);

  useEffect(() => {
    void load();
  }, [load, status.waiting, status.attention, status.lastFullSync, status.syncing]);

  // The first tab follows the queue as first read here; after that the user's choice stays. The
  // status counts are read apart and may not have answered yet when the lists have. The first
  // read's tab is drawn with its lists, not a frame later with none chosen.
  const shownTab = tab ?? (data ? firstTabOf(data) : null);
  useEffect(() => {
    if (tab === null && shownTab !== null) setTab(shownTab);
  }, [tab, shownTab]);

  if (!status.hasLocalData) {
    return (
      <KitPage title="Sync Centre">
        <p>
          Your screens work with a connection and nothing is kept on this computer, so there is
          nothing waiting to be sent.{' '}
          {status.online ? 'You are online.' : 'You are offline right now.'}
        </p>
      </KitPage>
    );
  }

  async function syncNow() {
    if (!engine) return;
    setRunning(true);
    try {
      for (const c of data?.waiting ?? []) {
        if (c.status === 'failed') await source.requeueChange(c.changeId);
      }
      const result = await engine.syncAll();
      if (result.offline) notify('warning', 'No connection. Your changes stay saved here.');
      else if (result.failed.length > 0) {
        notify(
          'warning',
          `Synced, except ${result.failed.map(storeDisplayName).join(', ')}. Those are tried again automatically.`,
        );
      }
    } finally {
      setRunning(false);
      status.refresh();
      void load();
    }
  }

  const time = now();
  const fullSync = lastFullSyncView(status, time);
  const ctx = {
    queue: source,
    online: status.online,
    syncOne: engine ? (store: string) => engine.syncOne(store) : undefined,
  };
  const lastBackup = lastRotatingBackupAt();
  const total = (data?.stores ?? []).reduce((sum, s) => sum + (s.count ?? 0), 0);

  const changeRows = (rows: readonly DetailChange[], which: Exclude<Tab, 'local'>) => {
    if (rows.length === 0) return <p className={styles.empty}>{EMPTY_TEXTS[which]}</p>;
    return byStore(rows).map(([store, list]) => (
      <section key={store} className={styles.group} aria-label={storeDisplayName(store)}>
        <h3 className={styles.groupHead}>
          {storeDisplayName(store)} <span className={styles.count}>{list.length}</span>
        </h3>
        <ul className={styles.rows}>
          {list.map((c) => {
            const title = changeTitle(store, c.payload, c.serverCopy);
            const sentRow = which === 'sent';
            const at = sentRow
              ? ((c as CentreData['sent'][number]).syncedAt ?? c.createdAt)
              : c.createdAt;
            const badge =
              which === 'attention'
                ? attentionLabel(c.kind)
                : which === 'sent'
                  ? sentLabel(c.kind)
                  : waitingStatus(c as CentreData['sent'][number], time);
            const content = (
              <>
                <span className={styles.rowTitle}>
                  {operationLabel(c.operation)}: {title}
                </span>
                <span className={styles.rowMeta}>
                  {sentRow ? 'Sent' : 'Saved'} {relativeTime(at, time)} · {formatDate(at, true)}
                </span>
                {which === 'attention' && c.lastError ? (
                  <span className={styles.rowError}>{c.lastError}</span>
                ) : null}
                <KitBadge tone={which === 'attention' ? 'bad' : which === 'sent' ? 'ok' : 'warn'}>
                  {badge}
                </KitBadge>
              </>
            );
            return (
              <li key={c.changeId}>
                {sentRow ? (
                  <div className={styles.row}>{content}</div>
                ) : (
                  <button type="button" className={styles.row} onClick={() => setOpen(c)}>
                    {content}
                  </button>
                )}
              </li>
            );
          })}
        </ul>
      </section>
    ));
  };

  const tabs: [Tab, string][] = [
    [
      'attention',
      `Needs you${data && data.attention.length > 0 ? ` ${data.attention.length}` : ''}`,
    ],
    [
      'waiting',
      `Waiting to send${data && data.waiting.length > 0 ? ` ${data.waiting.length}` : ''}`,
    ],
    ['sent', 'Sent'],
    ['local', 'On this computer'],
  ];

  return (
    <KitPage
      title="Sync Centre"
      hint={`${view.text}. ${view.detail ?? ''} Everything you save is kept on this computer first, then sent to the server.`}
      actions={
        <KitButton
          busy={running || status.syncing}
          disabled={!status.online || !engine}
          onClick={syncNow}
          busyLabel="Syncing…"
        >
          Sync now
        </KitButton>
      }
    >
      {status.state === 'signin' ? (
        <div className={styles.notice} role="status">
          <p>
            You signed in without a connection, so your login can&apos;t be used to send changes.
            Everything you save is kept here. Sign in online to send it; this computer&apos;s copy
            and its queue are kept.
          </p>
          <KitButton onClick={() => navigate(`/login/${signInRole()}`)}>Sign in online</KitButton>
        </div>
      ) : null}
      {status.failedStores.length > 0 ? (
        <section className={`${styles.notice} ${styles.failuresNotice}`} aria-label="Didn't sync">
          <p>
            These didn&apos;t sync. What is on this computer is kept, and they are tried again on
            the next sync:
          </p>
          <ul className={styles.failures}>
            {status.failedStores.map((f) => (
              <li key={f.store}>
                <strong>{storeDisplayName(f.store)}</strong>: {f.reason}
              </li>
            ))}
          </ul>
        </section>
      ) : null}
      <div className={styles.tiles}>
        <div className={`${styles.tile} ${status.attention > 0 ? styles.bad : ''}`}>
          <span className={styles.tileLabel}>Needs you</span>
          <strong>{status.attention}</strong>
        </div>
        <div className={`${styles.tile} ${status.waiting > 0 ? styles.warn : ''}`}>
          <span className={styles.tileLabel}>Waiting to send</span>
          <strong>{status.waiting}</strong>
          {status.oldestWaiting ? (
            <span>Oldest saved {relativeTime(status.oldestWaiting, time)}</span>
          ) : null}
        </div>
        <div className={styles.tile}>
          <span className={styles.tileLabel}>Last full sync</span>
          <strong>{fullSync.value}</strong>
          {fullSync.below ? <span>{fullSync.below}</span> : null}
        </div>
        <div className={styles.tile}>
          <span className={styles.tileLabel}>Last backup on this computer</span>
          <strong>{lastBackup ? relativeTime(lastBackup, time) : 'None yet'}</strong>
          <span>
            <ScreenLink to={`/${area}/settings`}>Settings → Backup &amp; Restore</ScreenLink>
          </span>
        </div>
      </div>
      <div className={styles.tabs} role="tablist">
        {tabs.map(([key, label]) => (
          <button
            key={key}
            type="button"
            role="tab"
            aria-selected={shownTab === key}
            className={shownTab === key ? `${styles.tab} ${styles.selected}` : styles.tab}
            onClick={() => setTab(key)}
          >
            {label}
          </button>
        ))}
      </div>
      {data && shownTab === 'attention' ? changeRows(data.attention, 'attention') : null}
      {data && shownTab === 'waiting' ? changeRows(data.waiting, 'waiting') : null}
      {data && shownTab === 'sent' ? changeRows(data.sent, 'sent') : null}
      {data && shownTab === 'local' ? (
        <>
          <p>
            {number(total)} records kept here, readable without a connection. Last confirmed with
            the server {relativeTime(data.lastOnlineCheck, time)}. You can sign in offline for 14
            days after that.
          </p>
          <KitTable
            rows={data.stores}
            rowKey={(r) => r.store}
            columns={[
              {
                head: 'What',
                cell: (r) => <span title={r.store}>{storeDisplayName(r.store)}</span>,
              },
              { head: 'Records here', cell: (r) => (r.count === null ? '—' : number(r.count)) },
              {
                head: 'Last synced',
                cell: (r) =>
                  r.lastSuccess ? (
                    <span title={formatDate(r.lastSuccess, true)}>
                      {relativeTime(r.lastSuccess, time)}
                    </span>
                  ) : (
                    'Not yet'
                  ),
              },
            ]}
          />
        </>
      ) : null}
      {open ? (
        <ChangeDetail
          change={open}
          ctx={ctx}
          now={time}
          onClose={() => setOpen(null)}
          onDone={(message) => {
            setOpen(null);
            notify('success', message);
            status.refresh();
            void load();
          }}
        />
      ) : null}
    </KitPage>
  );
}
