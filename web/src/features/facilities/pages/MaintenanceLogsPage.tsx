// Issues reported on the school's facilities, equipment, vehicles and hostel rooms, kept on
// this computer and synced like other records.
import { useApolloClient } from '@apollo/client';
import { useMemo, useState } from 'react';
import { Link } from 'react-router-dom';
import { DELETE_MAINTENANCE_LOG, UPDATE_MAINTENANCE_LOG } from '../api/assetDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import {
  KitBadge,
  KitButton,
  KitInput,
  KitPage,
  KitSelect,
  KitTabs,
  KitToolbar,
  useSchoolId,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { MaintenanceLogForm } from '../components/MaintenanceLogForm';
import {
  LOG_STATUSES,
  LOG_TYPES,
  filterLogs,
  itemIndex,
  logRef,
  shownItem,
} from '../maintenanceRules';
import styles from '../components/AssetList.module.css';

type Row = Record<string, unknown> & { id?: unknown };

const useRows = (store: string, pageSize: number) => useLoadFromDB<Row>({ store, pageSize });

const statusOf = (value: unknown) => LOG_STATUSES.find((s) => s.value === value);

export function MaintenanceLogsPage({ now = () => new Date() }: { now?: () => Date }) {
  const client = useApolloClient();
  const school = useSchoolId('admin');
  const logs = useLoadFromDB<Row>({
    store: 'maintenance_logs',
    pageSize: 2000,
    orderBy: 'date_reported DESC',
  });
  const itemLists = [
    useRows('facilities', 1000),
    useRows('equipment', 1000),
    useRows('equipment_units', 5000),
    useRows('transportation_with_details', 1000),
    useRows('rooms_with_details', 2000),
  ];
  const [facilities, equipment, units, vehicles, rooms] = itemLists.map((list) => list.items);
  // A log names its item from these lists: until each is read once, a live item would show as
  // removed.
  const itemsRead = itemLists.every((list) => list.firstReadDone);
  const { save, removeRecord, isOnline } = useOfflineSave({
    store: 'maintenance_logs',
    reload: logs.reload,
  });
  const [status, setStatus] = useState('');
  const [type, setType] = useState('');
  const [search, setSearch] = useState('');
  const [editing, setEditing] = useState<Row | 'new' | null>(null);
  const [deleting, setDeleting] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);

  const index = useMemo(
    () => itemIndex({ facilities, equipment, units, vehicles, rooms }),
    [facilities, equipment, units, vehicles, rooms],
  );
  const options = useMemo(
    () => [...index.values()].sort((a, b) => a.name.localeCompare(b.name)),
    [index],
  );
  const shown = filterLogs(logs.items, index, { status, type, search });
  const counts = LOG_STATUSES.map(
    (s) => [s.label, logs.items.filter((l) => l.status === s.value).length] as const,
  );

  const resolve = async (log: Row) => {
    const id = String(log.id);
    const record = { id, status: 'RESOLVED', issue: log.issue, ref: logRef(log) };
    await save({
      mutate: () =>
        mutateOrThrow(client, UPDATE_MAINTENANCE_LOG, { input: { id, status: 'RESOLVED' } }).then(
          (data) => ({ data }),
        ),
      pickRecord: () => record,
      localRecord: record,
      successMessage: 'Marked as resolved',
    });
  };

  const remove = async (id: string) => {
    setBusy(true);
    await removeRecord({
      mutate: () =>
        mutateOrThrow(client, DELETE_MAINTENANCE_LOG, { id }).then((data) => ({ data })),
      id,
      successMessage: 'Maintenance log deleted',
    });
    setBusy(false);
    setDeleting(null);
  };

  return (
    <KitPage
      title="Maintenance Logs"
      hint="Issues reported on facilities, equipment, vehicles and hostel rooms"
      actions={
        <>
          {!isOnline ? <KitBadge tone="warn">Offline</KitBadge> : null}
          <KitButton onClick={() => setEditing('new')}>Log an issue</KitButton>
        </>
      }
    >
      <div className={styles.meta} aria-label="Counts">
        <span>{`All logs: ${logs.items.length}`}</span>
        {counts.map(([label, n]) => (
          <span key={label}>{`${label}: ${n}`}</span>
        ))}
      </div>
      <KitTabs
        tabs={[['', 'All'], ...LOG_STATUSES.map((s) => [s.value, s.label] as const)]}
        value={status}
        onChange={setStatus}
      />
      <KitToolbar>
        <KitSelect
          aria-label="Type"
          value={type}
          options={[['', 'All types'], ...LOG_TYPES.map((t) => [t.label, t.label] as const)]}
          onChange={(e) => setType(e.target.value)}
        />
        <KitInput
          type="search"
          aria-label="Search"
          placeholder="Search by item, issue or note…"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
      </KitToolbar>
      {(logs.loading && logs.items.length === 0) || !itemsRead ? (
        <p className={styles.empty}>Loading maintenance logs…</p>
      ) : logs.items.length === 0 ? (
        <p className={styles.empty}>
          No maintenance logs yet. Use “Log an issue” to add the first one.
        </p>
      ) : shown.length === 0 ? (
        <p className={styles.empty}>No maintenance logs match these filters.</p>
      ) : (
        <ul className={styles.grid} aria-label="Maintenance logs">
          {shown.map((log) => {
            const id = String(log.id);
            const item = shownItem(log, index);
            const state = statusOf(log.status);
            return (
              <li key={id} className={styles.card} aria-label={item.name}>
                <span className={styles.head}>
                  <span className={styles.name}>
                    {item.link ? <Link to={item.link}>{item.name}</Link> : item.name}
                  </span>
                  <span className={styles.meta}>
                    <KitBadge tone="muted">{item.type}</KitBadge>
                    {state ? <KitBadge tone={state.tone}>{state.label}</KitBadge> : null}
                  </span>
                </span>
                <span>{String(log.issue ?? '')}</span>
                {log.resolutionNote ? (
                  <span className={styles.meta}>{`Resolution: ${String(log.resolutionNote)}`}</span>
                ) : null}
                <span className={styles.meta}>
                  {log.dateReported
                    ? `Reported ${formatDate(String(log.dateReported))}`
                    : 'Reported on an unknown date'}
                </span>
                {deleting === id ? (
                  <span className={styles.meta}>
                    Delete this log?
                    <KitButton
                      kind="danger"
                      busy={busy}
                      onClick={() => void remove(id)}
                      busyLabel="Deleting…"
                    >
                      Delete
                    </KitButton>
                    <KitButton kind="ghost" onClick={() => setDeleting(null)}>
                      Cancel
                    </KitButton>
                  </span>
                ) : (
                  <span className={styles.meta}>
                    {log.status !== 'RESOLVED' ? (
                      <KitButton kind="ghost" onClick={() => void resolve(log)}>
                        Resolve
                      </KitButton>
                    ) : null}
                    <KitButton kind="ghost" onClick={() => setEditing(log)}>
                      Edit
                    </KitButton>
                    <KitButton kind="ghost" onClick={() => setDeleting(id)}>
                      Delete
                    </KitButton>
                  </span>
                )}
              </li>
            );
          })}
        </ul>
      )}
      {editing ? (
        <MaintenanceLogForm
          log={editing === 'new' ? null : editing}
          options={options}
          school={school}
          reload={logs.reload}
          onClose={() => setEditing(null)}
          now={now}
        />
      ) : null}
    </KitPage>
  );
}
