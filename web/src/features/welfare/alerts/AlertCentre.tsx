// The early-warning alerts the server's daily check keeps: listed by tab and kind, each explained
// when opened, and marked as seen, dismissed or reopened. Nothing is kept on this computer.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useRef, useState } from 'react';
import { useSearchParams } from 'react-router-dom';
import {
  ACKNOWLEDGE_SCHOOL_ALERT,
  DISMISS_SCHOOL_ALERT,
  MY_SCHOOL_ALERT_ACCESS,
  REOPEN_SCHOOL_ALERT,
  RUN_SCHOOL_ALERTS_NOW,
  SCHOOL_ALERT,
  SCHOOL_ALERTS,
} from '../api/welfareDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { queryOrThrow } from '@/ui/data/serverCall';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import {
  KitBadge,
  KitButton,
  KitField,
  KitModal,
  KitPage,
  KitSelect,
  KitTabs,
  KitTextArea,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import type { StaffRole } from '@/ui/permissions';
import { AlertCard } from './AlertCard';
import {
  ALERT_RULE_LABELS,
  ALERT_TABS,
  alertRuleOf,
  canSeeAlerts,
  dismissNote,
  TAB_STATUSES,
  tabOfStatus,
  type AlertAccess,
  type AlertAction,
  type AlertSummary,
  type AlertTab,
  type SchoolAlert,
} from './alertRules';
import styles from './AlertCentre.module.css';

export const ALERTS_TITLE = 'Early-Warning Alerts';
export const ALERTS_OFFLINE_TEXT =
  'Needs a connection. Alerts are worked out and kept on the server.';
export const ALERTS_NO_ACCESS_TEXT =
  "You don't have access to early-warning alerts. Ask your school's admin.";
const HINT =
  "Found by a daily check of your school's own records. An alert is a reason to ask, not a conclusion.";
const NOTE_MAX = 1000;

const messageOf = (err: unknown) =>
  (err instanceof Error && err.message) || 'Something went wrong.';

type Read<T> = { data: T | null; error: string | null; loading: boolean };

function useAccess(online: boolean): Read<AlertAccess> {
  const client = useApolloClient();
  const [state, setState] = useState<Read<AlertAccess>>({
    data: null,
    error: null,
    loading: false,
  });
  useEffect(() => {
    if (!online) return;
    let live = true;
    setState((s) => ({ ...s, loading: true }));
    queryOrThrow(client, MY_SCHOOL_ALERT_ACCESS).then(
      (res) => live && setState({ data: res.mySchoolAlertAccess, error: null, loading: false }),
      (err: unknown) => live && setState({ data: null, error: messageOf(err), loading: false }),
    );
    return () => {
      live = false;
    };
  }, [client, online]);
  return state;
}

/** The list as last read, with the tab and kind it was read for. */
type List = { key: string; alerts: SchoolAlert[] | null; summary: AlertSummary | null };

function DismissDialog({
  alert,
  onDismiss,
  onClose,
}: {
  alert: SchoolAlert;
  onDismiss: (note: string | undefined) => Promise<boolean>;
  onClose: () => void;
}) {
  const [note, setNote] = useState('');
  const [saving, setSaving] = useState(false);
  return (
    <KitModal
      title="Dismiss this alert?"
      onClose={onClose}
      saving={saving}
      saveLabel="Dismiss"
      savingLabel="Dismissing…"
      onSave={() => {
        setSaving(true);
        void onDismiss(dismissNote(note)).then((done) => {
          if (done) onClose();
          else setSaving(false);
        });
      }}
    >
      <p>{`"${alert.title}" will be hidden for the rest of the term. It comes back only if it gets more serious.`}</p>
      <KitField label="Why (optional)" hint="For example: known reason, already dealt with.">
        <KitTextArea
          rows={3}
          maxLength={NOTE_MAX}
          value={note}
          onChange={(e) => setNote(e.target.value)}
        />
      </KitField>
    </KitModal>
  );
}

/** The administrator's page, or a delegated screen of a teacher's or staff member's area. */
export function AlertCentre({ role }: { role?: StaffRole | 'admin' }) {
  const admin = !role || role === 'admin';
  const client = useApolloClient();
  const send = useToastedMutation();
  const online = useIsOnline();
  const access = useAccess(online);
  const canSee = canSeeAlerts(access.data);
  const [tab, setTab] = useState<AlertTab>('open');
  const [kind, setKind] = useState('');
  const [openId, setOpenId] = useState<string | null>(null);
  const [list, setList] = useState<List>({ key: '', alerts: null, summary: null });
  const [listState, setListState] = useState({ loading: false, error: null as string | null });
  const [reads, setReads] = useState(0);
  const [busy, setBusy] = useState(false);
  const [checking, setChecking] = useState(false);
  const [dismissing, setDismissing] = useState<SchoolAlert | null>(null);
  const [params, setParams] = useSearchParams();
  const linked = params.get('alert');
  const handled = useRef(new Set<string>());
  const reread = useCallback(() => setReads((n) => n + 1), []);

  useEffect(() => {
    if (!online || !canSee) return;
    let live = true;
    setListState({ loading: true, error: null });
    queryOrThrow(client, SCHOOL_ALERTS, {
      status: TAB_STATUSES[tab],
      rule: alertRuleOf(kind),
    }).then(
      (res) => {
        if (!live) return;
        setList({
          key: `${tab}|${kind}`,
          alerts: res.schoolAlerts ?? [],
          summary: res.schoolAlertSummary,
        });
        setListState({ loading: false, error: null });
      },
      (err: unknown) => live && setListState({ loading: false, error: messageOf(err) }),
    );
    return () => {
      live = false;
    };
  }, [client, online, canSee, tab, kind, reads]);

  // A link to one alert opens it once per visit, under the tab of its status, and leaves the
  // address without the link's mark, so a reload does not open it again.
  useEffect(() => {
    if (!online || !canSee || !linked || handled.current.has(linked)) return;
    handled.current.add(linked);
    const forget = () =>
      setParams(
        (now) => {
          const next = new URLSearchParams(now);
          next.delete('alert');
          return next;
        },
        { replace: true },
      );
    queryOrThrow(client, SCHOOL_ALERT, {
      id: linked,
    })
      .then((res) => {
        const found = res.schoolAlert;
        if (!found) return;
        setKind('');
        setTab(tabOfStatus(found.status));
        setOpenId(found.id);
      })
      .catch(() => undefined)
      .finally(forget);
  }, [client, online, canSee, linked, setParams]);

  const act = async (alert: SchoolAlert, action: AlertAction) => {
    if (action === 'dismiss') {
      setDismissing(alert);
      return;
    }
    setBusy(true);
    const done =
      action === 'seen'
        ? await send(ACKNOWLEDGE_SCHOOL_ALERT, { id: alert.id }, 'Marked as seen.')
        : await send(REOPEN_SCHOOL_ALERT, { id: alert.id }, 'Reopened.');
    setBusy(false);
    if (done) reread();
  };

  const dismiss = async (note: string | undefined) => {
    if (!dismissing) return false;
    setBusy(true);
    const done = await send(
      DISMISS_SCHOOL_ALERT,
      note === undefined ? { id: dismissing.id } : { id: dismissing.id, note },
      'Dismissed.',
    );
    setBusy(false);
    if (done) reread();
    return done !== null;
  };

  const checkNow = async () => {
    setChecking(true);
    const done = await send(RUN_SCHOOL_ALERTS_NOW, {}, 'Checked. The list is up to date.');
    setChecking(false);
    if (done) reread();
  };

  if (!online) {
    return (
      <KitPage title={ALERTS_TITLE}>
        <p className={styles.notice}>{ALERTS_OFFLINE_TEXT}</p>
      </KitPage>
    );
  }
  if (access.error || !canSee) {
    let body = <p className={styles.notice}>Loading…</p>;
    if (access.error)
      body = (
        <p className={`${styles.notice} ${styles.error}`} role="alert">
          {access.error}
        </p>
      );
    else if (access.data) body = <p className={styles.notice}>{ALERTS_NO_ACCESS_TEXT}</p>;
    return <KitPage title={ALERTS_TITLE}>{body}</KitPage>;
  }

  const lastRunAt = list.summary?.lastRunAt;
  const hint = lastRunAt ? `${HINT} Last checked ${formatDate(lastRunAt, true)}.` : HINT;
  // Another tab's or kind's alerts are not shown while this one's are on their way.
  const alerts = list.key === `${tab}|${kind}` ? list.alerts : null;
  let content;
  if (listState.error) {
    content = (
      <p className={`${styles.notice} ${styles.error}`} role="alert">
        {listState.error}
      </p>
    );
  } else if (!alerts || (listState.loading && alerts.length === 0)) {
    content = <p className={styles.notice}>Loading…</p>;
  } else if (alerts.length === 0) {
    content = (
      <p className={styles.notice}>
        {tab === 'open'
          ? 'Nothing needs attention right now. Alerts appear only when the records are complete enough to say something.'
          : 'Nothing here.'}
      </p>
    );
  } else {
    content = (
      <ul className={styles.list} aria-label="Alerts">
        {alerts.map((alert) => (
          <AlertCard
            key={alert.id}
            alert={alert}
            open={openId === alert.id}
            onToggle={() => setOpenId((id) => (id === alert.id ? null : alert.id))}
            admin={admin}
            reportPage={admin ? 'health' : 'health-report'}
            busy={busy}
            onAction={(a, action) => void act(a, action)}
          />
        ))}
      </ul>
    );
  }

  return (
    <KitPage
      title={ALERTS_TITLE}
      hint={hint}
      actions={
        access.data?.canManage ? (
          <KitButton busy={checking} onClick={() => void checkNow()} busyLabel="Checking…">
            Check now
          </KitButton>
        ) : null
      }
    >
      <div className={styles.stack}>
        <div className={styles.toolbar}>
          <KitTabs
            tabs={ALERT_TABS}
            value={tab}
            onChange={(next) => {
              setTab(next);
              setOpenId(null);
            }}
          />
          <label className={styles.kind}>
            <span>Kind</span>
            <KitSelect
              value={kind}
              options={ALERT_RULE_LABELS}
              placeholder="All kinds"
              onChange={(e) => setKind(e.target.value)}
            />
          </label>
        </div>
        {tab === 'open' && list.summary ? (
          <div className={styles.counts} aria-label="Open alerts by severity">
            <KitBadge tone="bad">{`${list.summary.high} serious`}</KitBadge>
            <KitBadge tone="warn">{`${list.summary.medium} worth a look`}</KitBadge>
            <KitBadge tone="muted">{`${list.summary.low} for information`}</KitBadge>
          </div>
        ) : null}
        {content}
      </div>
      {dismissing ? (
        <DismissDialog alert={dismissing} onDismiss={dismiss} onClose={() => setDismissing(null)} />
      ) : null}
    </KitPage>
  );
}
