// School announcements: the local list, always refreshed from the server when it can be, and
// the form (optionally about a coming event, optionally asking parents to confirm).
import { useApolloClient } from '@apollo/client';
import { useEffect, useMemo, useState } from 'react';
import {
  CREATE_ANNOUNCEMENT,
  DELETE_ANNOUNCEMENT,
  UPDATE_ANNOUNCEMENT,
} from '../api/communityDocuments';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { useSyncFetch } from '@/ui/data/useSyncFetch';
import {
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitModal,
  KitPage,
  KitSelect,
  KitTextArea,
  useSchoolId,
  type KitBadgeTone,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { sentenceCase } from '@tvh/common/naming/textCase';
import { WhoHasSeenIt } from '@/ui/parentSignals';
import { useAppDispatch, useAppStore } from '@/ui/store';
import {
  notificationPayload,
  resetNotification,
  setNotification,
} from '@/ui/store/notificationSlice';
import { useAnnouncementSignals } from '../hooks/useAnnouncementSignals';
import {
  announcementFromEvent,
  comingEvents,
  eventChoiceLabel,
  parseReminderDays,
  PRIORITIES,
  signalsLine,
} from '../model/announcementRules';
import type { SchoolEvent } from '../model/schoolEvent';
import { EditDeleteButtons, EmptyList } from '../components/ListControls';
import layout from '../components/communityLayout.module.css';
import styles from './AnnouncementsPage.module.css';

type Row = Record<string, unknown>;

export interface Announcement {
  id: string;
  schoolId?: string | null;
  title?: string | null;
  message?: string | null;
  priority?: string | null;
  expiresAt?: string | null;
  isActive?: number | boolean | null;
  createdAt?: string | null;
  updatedAt?: string | null;
  _deleted?: number | boolean;
}

const WAIT_LINE = 'Please wait...';
const PRIORITY_TONES: Record<string, KitBadgeTone> = {
  LOW: 'muted',
  MEDIUM: 'info',
  HIGH: 'warn',
  URGENT: 'bad',
};

const isActive = (a: Announcement) => a.isActive !== 0 && a.isActive !== false;

/** Shows "Please wait..." in the status line while the server is asked, and clears only it. */
function useWaitLine(waiting: boolean) {
  const dispatch = useAppDispatch();
  const store = useAppStore();
  useEffect(() => {
    if (!waiting) return;
    dispatch(setNotification(notificationPayload('loading', WAIT_LINE)));
    return () => {
      const n = store.getState().notification;
      if (n.result === 'loading' && n.message === WAIT_LINE) dispatch(resetNotification());
    };
  }, [waiting, dispatch, store]);
}

export function AnnouncementsPage({ now = () => new Date() }: { now?: () => Date }) {
  const client = useApolloClient();
  const school = useSchoolId('admin');
  const list = useLoadFromDB<Announcement & Row>({
    store: 'announcements',
    pageSize: 200,
    ...(school ? { filters: { schoolId: school } } : {}),
  });
  const { reload } = list;
  const fetch = useSyncFetch('announcements', { schoolId: school });
  const signals = useAnnouncementSignals();
  const { save, removeRecord } = useOfflineSave({ store: 'announcements', reload });
  const [form, setForm] = useState<{ announcement: Announcement | null } | null>(null);
  const [deleting, setDeleting] = useState<Announcement | null>(null);
  useWaitLine(fetch.status === 'loading');

  useEffect(() => {
    if (fetch.status === 'success') void reload();
  }, [fetch.status, reload]);

  const cards = useMemo(
    () =>
      list.items
        .filter((a) => !a._deleted)
        .sort((a, b) => String(b.createdAt ?? '').localeCompare(String(a.createdAt ?? ''))),
    [list.items],
  );

  async function remove(a: Announcement) {
    const done = await removeRecord({
      id: a.id,
      mutate: () =>
        mutateOrThrow(client, DELETE_ANNOUNCEMENT, { id: a.id }).then((data) => ({ data })),
      successMessage: 'Announcement removed',
    });
    if (done) setDeleting(null);
  }

  return (
    <KitPage
      title="School Announcements"
      actions={
        <KitButton onClick={() => setForm({ announcement: null })}>+ New Announcement</KitButton>
      }
    >
      {fetch.status === 'error' ? (
        <p className={layout.notice} role="status">
          Couldn&apos;t reach the server — showing what&apos;s saved locally.
        </p>
      ) : null}
      {cards.length === 0 ? (
        <EmptyList
          ready={list.firstReadDone}
          empty="No announcements yet."
          loading="Loading announcements..."
        />
      ) : (
        <ul className={layout.cards} aria-label="Announcements">
          {cards.map((a) => {
            const s = signals.byId.get(a.id);
            const priority = String(a.priority || 'MEDIUM');
            return (
              <li
                key={a.id}
                className={isActive(a) ? styles.card : `${styles.card} ${styles.inactive}`}
              >
                <div className={styles.head}>
                  <KitBadge tone={PRIORITY_TONES[priority] ?? 'muted'}>
                    {sentenceCase(priority)}
                  </KitBadge>
                  {a.title ? <h3 className={layout.title}>{a.title}</h3> : null}
                  {isActive(a) ? null : <KitBadge>Inactive</KitBadge>}
                </div>
                <p className={styles.message}>{a.message}</p>
                <p className={styles.meta}>
                  <span>{`Created: ${a.createdAt ? formatDate(a.createdAt) : '—'}`}</span>
                  {a.expiresAt ? <span>{`Expires: ${formatDate(a.expiresAt)}`}</span> : null}
                </p>
                {s ? (
                  <div className={styles.signals}>
                    <span>{signalsLine(s)}</span>
                    <WhoHasSeenIt
                      kind="ANNOUNCEMENT"
                      id={a.id}
                      onClosed={() => void signals.reload()}
                    />
                  </div>
                ) : null}
                <div className={styles.actions}>
                  <EditDeleteButtons
                    onEdit={() => setForm({ announcement: a })}
                    onDelete={() => setDeleting(a)}
                  />
                </div>
              </li>
            );
          })}
        </ul>
      )}
      {form ? (
        <AnnouncementForm
          announcement={form.announcement}
          school={school}
          signalsEnabled={signals.enabled}
          requiresAcknowledgement={
            form.announcement
              ? (signals.byId.get(form.announcement.id)?.requiresAcknowledgement ?? false)
              : false
          }
          now={now}
          save={save}
          onSaved={() => {
            setForm(null);
            void signals.reload();
          }}
          onClose={() => setForm(null)}
        />
      ) : null}
      {deleting ? (
        <KitModal
          title="Delete Announcement"
          onClose={() => setDeleting(null)}
          onSave={() => void remove(deleting)}
          saveLabel="Delete"
        >
          <p>This action is irreversible. Are you sure you want to delete this announcement?</p>
        </KitModal>
      ) : null}
    </KitPage>
  );
}

interface Draft {
  title: string;
  message: string;
  priority: string;
  expiresAt: string;
  isActive: boolean;
  requiresAcknowledgement: boolean;
  acknowledgeBy: string;
  reminderText: string;
}

function AnnouncementForm({
  announcement,
  school,
  signalsEnabled,
  requiresAcknowledgement,
  now,
  save,
  onSaved,
  onClose,
}: {
  announcement: Announcement | null;
  school: string | null;
  signalsEnabled: boolean;
  requiresAcknowledgement: boolean;
  now(): Date;
  save: ReturnType<typeof useOfflineSave>['save'];
  onSaved(): void;
  onClose(): void;
}) {
  const client = useApolloClient();
  const online = useIsOnline();
  const [draft, setDraft] = useState<Draft>({
    title: String(announcement?.title ?? ''),
    message: String(announcement?.message ?? ''),
    priority: String(announcement?.priority || 'MEDIUM'),
    expiresAt: announcement?.expiresAt ? String(announcement.expiresAt).slice(0, 10) : '',
    isActive: announcement ? isActive(announcement) : true,
    requiresAcknowledgement,
    acknowledgeBy: '',
    reminderText: '2, 5',
  });
  const [optionsTouched, setOptionsTouched] = useState(false);
  const [eventId, setEventId] = useState('');
  const [saving, setSaving] = useState(false);
  const events = useLoadFromDB<SchoolEvent>({
    store: 'events',
    pageSize: 500,
    orderBy: 'start_date ASC',
    enabled: !announcement,
  });
  const coming = useMemo(
    () =>
      comingEvents(
        events.items.filter((e) => !e._deleted),
        now().toISOString().slice(0, 10),
      ),
    [events.items, now],
  );
  const set = (patch: Partial<Draft>) => setDraft((d) => ({ ...d, ...patch }));
  const setOption = (patch: Partial<Draft>) => {
    setOptionsTouched(true);
    set(patch);
  };
  const offersAcknowledgement = online && signalsEnabled;

  function chooseEvent(id: string) {
    setEventId(id);
    const event = coming.find((e) => e.id === id);
    if (event) set(announcementFromEvent(event));
  }

  async function submit() {
    if (!draft.message.trim()) return;
    const fields = {
      title: draft.title.trim(),
      message: draft.message.trim(),
      priority: draft.priority,
      expiresAt: draft.expiresAt || null,
      isActive: draft.isActive,
    };
    const sendOptions = offersAcknowledgement && (!announcement || optionsTouched);
    const options = sendOptions
      ? {
          requiresAcknowledgement: draft.requiresAcknowledgement,
          acknowledgeBy: draft.requiresAcknowledgement ? draft.acknowledgeBy || null : null,
          ...(draft.requiresAcknowledgement
            ? { reminderDays: parseReminderDays(draft.reminderText) }
            : {}),
        }
      : {};
    const input = { ...fields, ...options, ...(eventId ? { event: eventId } : {}) };
    const field = announcement ? 'updateAnnouncement' : 'createAnnouncement';
    const stamp = now().toISOString();
    setSaving(true);
    const result = await save({
      mutate: () =>
        mutateOrThrow(client, announcement ? UPDATE_ANNOUNCEMENT : CREATE_ANNOUNCEMENT, {
          input: announcement ? { ...input, id: announcement.id } : { ...input, school },
        }).then((data) => ({ data })),
      pickRecord: (data) => {
        const rec = data[field] as Row | undefined;
        if (!rec) return null;
        const owner = rec.school as Row | null;
        return { ...rec, school: owner?.id ?? school, __typename: undefined };
      },
      localRecord: {
        id: announcement?.id ?? `local_${now().getTime()}`,
        school,
        ...fields,
        createdAt: announcement?.createdAt ?? stamp,
        updatedAt: stamp,
      },
      successMessage: announcement ? 'Announcement updated' : 'Announcement created',
    });
    setSaving(false);
    if (result !== false) onSaved();
  }

  return (
    <KitModal
      title={announcement ? 'Edit Announcement' : 'New Announcement'}
      onClose={onClose}
      onSave={() => void submit()}
      saving={saving}
      savingLabel="Saving..."
      canSave={!!draft.message.trim()}
      saveLabel={announcement ? 'Update Announcement' : 'Publish Announcement'}
    >
      <div className={styles.form}>
        {!announcement && coming.length ? (
          <KitField label="Announce an event (optional)">
            <KitSelect
              value={eventId}
              placeholder="Not about an event"
              options={coming.map((e) => [e.id, eventChoiceLabel(e)] as const)}
              onChange={(e) => chooseEvent(e.target.value)}
            />
          </KitField>
        ) : null}
        {eventId ? (
          <p className={styles.hint}>
            Filled in from the event; change anything you like. It stays up until the event is over
            unless you set an end date.
          </p>
        ) : null}
        <KitField label="Title (Optional)">
          <KitInput
            maxLength={200}
            placeholder="E.g., Mid-term Break Notice"
            value={draft.title}
            onChange={(e) => set({ title: e.target.value })}
          />
        </KitField>
        <KitField label="Message *">
          <KitTextArea
            rows={6}
            placeholder="Enter announcement content here..."
            value={draft.message}
            onChange={(e) => set({ message: e.target.value })}
          />
        </KitField>
        <div className={layout.pair}>
          <KitField label="Priority">
            <KitSelect
              value={draft.priority}
              options={PRIORITIES.map((p) => [p, sentenceCase(p)] as const)}
              onChange={(e) => set({ priority: e.target.value })}
            />
          </KitField>
          <KitField label="Expires On">
            <KitInput
              type="date"
              value={draft.expiresAt}
              onChange={(e) => set({ expiresAt: e.target.value })}
            />
          </KitField>
        </div>
        <label className={layout.check}>
          <input
            type="checkbox"
            checked={draft.isActive}
            onChange={(e) => set({ isActive: e.target.checked })}
          />
          Active (visible to students and staff)
        </label>
        {offersAcknowledgement ? (
          <>
            <label className={layout.check}>
              <input
                type="checkbox"
                checked={draft.requiresAcknowledgement}
                onChange={(e) => setOption({ requiresAcknowledgement: e.target.checked })}
              />
              Ask parents to confirm they have read it
            </label>
            {draft.requiresAcknowledgement ? (
              <div className={layout.pair}>
                <KitField label="Confirm by (optional)">
                  <KitInput
                    type="date"
                    min={localDayKey(now())}
                    value={draft.acknowledgeBy}
                    onChange={(e) => setOption({ acknowledgeBy: e.target.value })}
                  />
                </KitField>
                <KitField label="Remind after (days)">
                  <KitInput
                    placeholder="2, 5"
                    value={draft.reminderText}
                    onChange={(e) => setOption({ reminderText: e.target.value })}
                  />
                </KitField>
              </div>
            ) : null}
          </>
        ) : null}
      </div>
    </KitModal>
  );
}
