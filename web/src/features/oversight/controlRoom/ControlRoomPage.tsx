// The Control Room: what needs attention today, group by group, with the closed items beside,
// read from the school's server while online.
import { useApolloClient } from '@apollo/client';
import { ChevronDown, ChevronRight } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { OPS_ITEMS_CLOSED, OPS_ROOM } from '../api/controlRoomDocuments';
import { browserTimers, type Timers } from '@/sync/timers';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { queryOrThrow } from '@/ui/data/serverCall';
import { KitBadge, KitButton, KitPage, KitTabs } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { CoverPlanDialog, OpsItemDialog, usePolledRead, type OpsItem } from '@/ui/oversight';
import { ControlRoomTiles, LiveLine } from './ControlRoomTiles';
import { LessonCoverDialog } from './LessonCoverDialog';
import { OpsItemRows, type RowAction } from './OpsItemRows';
import { ROOM_LOADING, ROOM_OFFLINE, ROOM_POLL_MS, ROOM_SWITCHED_OFF } from './roomTypes';
import type { OpsRoomAnswer } from '@/sync/answers.generated';
import styles from './ControlRoom.module.css';

export const CLOSED_LIMIT = 100;
/** Groups that show only while something in them is open. */
const QUIET_GROUPS = ['EARLY_WARNING', 'TEACHING', 'HEALTH_REPORT', 'OPERATIONS'];

type RoomGroup = NonNullable<OpsRoomAnswer['opsRoom']['groups']>[number];

type Tab = 'open' | 'closed';
type Dialog = { item: OpsItem; action: RowAction };

function GroupBlock({
  group,
  items,
  now,
  onAction,
}: {
  group: RoomGroup;
  items: OpsItem[];
  now: number;
  onAction: (item: OpsItem, action: RowAction) => void;
}) {
  const [expanded, setExpanded] = useState(true);
  const has = items.length > 0;
  let chevron = null;
  if (has) chevron = expanded ? <ChevronDown size={16} /> : <ChevronRight size={16} />;
  return (
    <section className={styles.group} aria-label={group.title}>
      <button
        type="button"
        className={styles.groupHead}
        disabled={!has}
        aria-expanded={has ? expanded : undefined}
        onClick={() => setExpanded((v) => !v)}
      >
        <span className={styles.chevron}>{chevron}</span>
        <span className={styles.groupTitle}>{group.title}</span>
        {group.overdue > 0 ? <KitBadge tone="bad">{group.overdue} overdue</KitBadge> : null}
        {has ? (
          <KitBadge tone="warn">{items.length} open</KitBadge>
        ) : (
          <KitBadge tone="ok">Nothing waiting</KitBadge>
        )}
      </button>
      {has && expanded ? (
        <OpsItemRows items={items} now={now} onAction={onAction} label={group.title} />
      ) : null}
    </section>
  );
}

function ClosedList({
  state,
  now,
  onAction,
}: {
  state: { items: OpsItem[] | null; error: string | null };
  now: number;
  onAction: (item: OpsItem, action: RowAction) => void;
}) {
  if (state.error) return <p className={styles.error}>{state.error}</p>;
  if (!state.items) return <p className={styles.muted}>Loading…</p>;
  if (!state.items.length) return <p className={styles.muted}>Nothing has been closed yet.</p>;
  return <OpsItemRows items={state.items} now={now} onAction={onAction} label="Closed items" />;
}

export function ControlRoomPage({
  timers = browserTimers,
  now = Date.now,
}: {
  timers?: Timers;
  now?: () => number;
}) {
  const client = useApolloClient();
  const online = useIsOnline();
  const read = useCallback(
    () => queryOrThrow(client, OPS_ROOM, {}).then((res) => res.opsRoom),
    [client],
  );
  const {
    data: room,
    error,
    loading,
    reload,
  } = usePolledRead(read, {
    online,
    timers,
    intervalMs: ROOM_POLL_MS,
  });
  const [tab, setTab] = useState<Tab>('open');
  const [closed, setClosed] = useState<{ items: OpsItem[] | null; error: string | null }>({
    items: null,
    error: null,
  });
  const [checking, setChecking] = useState(false);
  const [dialog, setDialog] = useState<Dialog | null>(null);

  const readClosed = useCallback(async () => {
    try {
      const res = await queryOrThrow(client, OPS_ITEMS_CLOSED, {
        limit: CLOSED_LIMIT,
      });
      setClosed({ items: res.opsItems ?? [], error: null });
    } catch (err) {
      setClosed((c) => ({ ...c, error: (err as Error).message }));
    }
  }, [client]);

  useEffect(() => {
    if (tab === 'closed' && online) void readClosed();
  }, [tab, online, readClosed]);

  const afterChange = useCallback(() => {
    void reload();
    if (tab === 'closed') void readClosed();
  }, [reload, readClosed, tab]);

  const checkNow = async () => {
    setChecking(true);
    // The check is the server's; if it fails, the room is read as it stands.
    await queryOrThrow(client, OPS_ROOM, { refresh: true }).catch(() => undefined);
    setChecking(false);
    afterChange();
  };

  const onAction = (item: OpsItem, action: RowAction) => setDialog({ item, action });
  const at = now();

  let body;
  if (!online) body = <p className={styles.muted}>{ROOM_OFFLINE}</p>;
  else if (!room && error) body = <p className={styles.error}>{error}</p>;
  else if (!room) body = <p className={styles.muted}>{ROOM_LOADING}</p>;
  else if (!room.enabled) body = <p className={styles.muted}>{ROOM_SWITCHED_OFF}</p>;
  else {
    // The room is read with its groups and items; only its figures' read leaves them out.
    const items = room.items ?? [];
    const groups = (room.groups ?? []).filter(
      (g) => !(QUIET_GROUPS.includes(g.key) && (g.open ?? 0) === 0),
    );
    body = (
      <>
        <div className={styles.checked}>
          <span className={styles.muted}>Checked {formatDate(room.asOf, true)}</span>
          <KitButton kind="ghost" busy={loading || checking} onClick={() => void checkNow()}>
            {checking ? 'Checking…' : 'Check now'}
          </KitButton>
        </div>
        <ControlRoomTiles summary={room.summary} />
        <LiveLine live={room.live} isSchoolDay={room.isSchoolDay} dayNote={room.dayNote} />
        <KitTabs
          tabs={[
            ['open', `Needs attention (${room.summary.open})`],
            ['closed', 'Closed'],
          ]}
          value={tab}
          onChange={setTab}
        />
        {tab === 'open' ? (
          <div className={styles.groups}>
            {groups.map((group) => (
              <GroupBlock
                key={group.key}
                group={group}
                items={items.filter((i) => i.group === group.key)}
                now={at}
                onAction={onAction}
              />
            ))}
          </div>
        ) : (
          <ClosedList state={closed} now={at} onAction={onAction} />
        )}
      </>
    );
  }

  const close = () => setDialog(null);
  return (
    <KitPage
      title="Control Room"
      hint="What needs your attention today. Each item stays here until it is dealt with."
    >
      {body}
      {dialog?.action === 'details' ? (
        <OpsItemDialog
          item={dialog.item}
          mode="admin"
          now={now}
          onClose={close}
          onChanged={afterChange}
        />
      ) : null}
      {dialog?.action === 'cover' ? (
        <LessonCoverDialog
          item={dialog.item}
          onClose={close}
          onAssigned={() => {
            close();
            afterChange();
          }}
        />
      ) : null}
      {dialog?.action === 'plan' && dialog.item.target?.id ? (
        <CoverPlanDialog
          source={{ planId: dialog.item.target.id }}
          onClose={close}
          onChanged={afterChange}
        />
      ) : null}
    </KitPage>
  );
}
