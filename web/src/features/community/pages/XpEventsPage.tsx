// Double-XP events: while one runs, students earn extra points from the chosen activities.
// Read from and saved to the server; nothing of it is kept here.
import { useState } from 'react';
import {
  CREATE_XP_EVENT,
  DELETE_XP_EVENT,
  GET_XP_EVENTS,
  UPDATE_XP_EVENT,
} from '../api/engagementDocuments';
import { KitBadge, KitPage, KitTable } from '@/ui/kit';
import { eventActivities, runStatus, STATUS_TONE } from '../engagement/engagementRules';
import { ListHead, RowActions } from '../engagement/listPieces';
import { useRecordActions } from '../engagement/useRecordActions';
import { useServerRead } from '../engagement/useServerRead';
import { type XpEvent, XpEventForm } from '../engagement/XpEventForm';
import { useClock } from '../model/clock';
import styles from '../engagement/engagement.module.css';

export function XpEventsPage() {
  const now = useClock()();
  const list = useServerRead(GET_XP_EVENTS, (d) => (d.xpEvents ?? []) as XpEvent[]);
  const [editing, setEditing] = useState<XpEvent | 'new' | null>(null);
  const actions = useRecordActions(
    { create: CREATE_XP_EVENT, update: UPDATE_XP_EVENT, remove: DELETE_XP_EVENT },
    { created: 'Event created.', updated: 'Event updated.', deleted: 'Event deleted.' },
    list.schoolId,
    list.reload,
  );

  return (
    <KitPage
      title="Double-XP events"
      hint="Run a Book Week or a revision boot camp: while the event runs, students earn extra points from the activities you choose."
    >
      <ListHead newLabel="New event" onNew={() => setEditing('new')} error={list.error} />
      <KitTable<XpEvent>
        rows={list.data ?? []}
        state={{ loading: list.loading }}
        empty="No events yet."
        columns={[
          {
            head: 'Event',
            cell: (e) => {
              const status = runStatus(e.startDay, e.endDay, now);
              return (
                <span className={styles.name}>
                  <span className={styles.title}>{e.title}</span>
                  <KitBadge tone={STATUS_TONE[status]}>{status}</KitBadge>
                </span>
              );
            },
          },
          { head: 'Dates', cell: (e) => `${e.startDay} → ${e.endDay}` },
          { head: 'Boost', cell: (e) => `${e.multiplier}×` },
          { head: 'Activities', cell: (e) => eventActivities(e.actions) },
          {
            head: '',
            cell: (e) => (
              <RowActions
                onEdit={() => setEditing(e)}
                onDelete={() =>
                  void actions.remove(
                    e.id,
                    `Delete event? “${e.title}” will stop. Points already earned are kept.`,
                  )
                }
              />
            ),
          },
        ]}
      />
      {editing ? (
        <XpEventForm
          event={editing === 'new' ? null : editing}
          now={now}
          onSave={(input) => actions.save(editing === 'new' ? null : editing.id, input)}
          onClose={() => setEditing(null)}
        />
      ) : null}
    </KitPage>
  );
}
