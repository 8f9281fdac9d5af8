// The settings page's messaging card: how parents are alerted outside the app, by SMS and on
// WhatsApp from TVH's number or the school's own.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { confirmAction, useNotify } from '@/ui/kit';
import {
  CONNECT_WHATSAPP_SENDER,
  DISCONNECT_WHATSAPP_SENDER,
  RECORD_WHATSAPP_CONSENT_FOR_CLASS,
  SEND_WHATSAPP_TEST,
  SYNC_WHATSAPP_TEMPLATES,
  UPDATE_MESSAGING_SETTINGS,
  WHATSAPP_MESSAGES,
  WHATSAPP_OVERVIEW,
} from '../api/messagingDocuments';
import { buildServerSettings } from '@/sync/serverSettings';
import { failureText, useServerPanel } from '../hooks/useServerPanel';
import {
  MESSAGE_LOG_SIZE,
  WEBHOOK_PATH,
  chooseSender,
  connectInput,
  formChanged,
  formFrom,
  whatsAppWithoutSender,
  type AlertChannel,
  type ConnectDetails,
  type MessageLogEntry,
  type MessagingForm,
  type MessagingOverview,
  type SenderMode,
} from '../messagingForm';
import { ChoiceGroup } from './ChoiceGroup';
import { MessageLog } from './MessageLog';
import { Note } from './Note';
import { OwnNumberPanel } from './OwnNumberPanel';
import { SettingsCard } from './SettingsCard';
import { SwitchRow } from './SwitchRow';
import { WhatsAppSenderPanel } from './WhatsAppSenderPanel';
import styles from './PolicyPanels.module.css';

const HINT =
  'How parents are alerted outside the app. WhatsApp only goes to parents who agreed to it. Needs an internet connection.';
const FALLBACK = 'Something went wrong.';
const NO_SENDER = 'Choose a WhatsApp number before sending alerts on WhatsApp.';

type Action = 'save' | 'connect' | 'disconnect' | 'check' | 'consent' | 'test';

const CONSENT_QUESTION = {
  true: {
    text: 'Record that every parent and guardian number on your records has agreed to WhatsApp messages? Only do this if your enrolment form or another signed form asks for it. Parents who chose for themselves are left as they are.',
    confirmLabel: 'Record consent',
  },
  false: {
    text: 'Record that no parent or guardian agreed to WhatsApp messages? Parents who chose for themselves in the parent app are left as they are.',
    confirmLabel: 'Remove consent',
  },
};

function senderChoices(overview: MessagingOverview) {
  return [
    { value: 'NONE' as SenderMode, label: 'None', hint: 'WhatsApp is not used.' },
    {
      value: 'TARVEN_MANAGED' as SenderMode,
      label: "TVH's number",
      hint: overview.managedAvailable
        ? "Nothing to set up: messages come from TVH's number and name your school."
        : 'Not available yet.',
      disabled: !overview.managedAvailable,
    },
    {
      value: 'SCHOOL_OWNED' as SenderMode,
      label: "Your school's own number",
      hint: "Parents see your school's name and number, and Meta bills your school directly. Connect it below first.",
      disabled: overview.ownNumber?.status !== 'CONNECTED',
    },
  ];
}

function channelChoices(noSender: boolean) {
  return [
    {
      value: 'SMS' as AlertChannel,
      label: 'SMS',
      hint: 'A text message to every parent number on record.',
    },
    {
      value: 'WHATSAPP' as AlertChannel,
      label: 'WhatsApp',
      hint: 'Only to parents who agreed to WhatsApp messages. Others get the app notification only.',
      disabled: noSender,
    },
    {
      value: 'WHATSAPP_THEN_SMS' as AlertChannel,
      label: 'WhatsApp, then SMS',
      hint: "WhatsApp where a parent agreed; an SMS to any number WhatsApp can't reach.",
      disabled: noSender,
    },
  ];
}

export function MessagingSection() {
  const client = useApolloClient();
  const notify = useNotify();
  const loadOverview = useCallback(async () => {
    const data = await queryOrThrow<{ whatsAppOverview: MessagingOverview }>(
      client,
      WHATSAPP_OVERVIEW,
    );
    return data.whatsAppOverview;
  }, [client]);
  const [failedOnly, setFailedOnly] = useState(false);
  const loadMessages = useCallback(async () => {
    const data = await queryOrThrow<{ whatsAppMessages: { items: MessageLogEntry[] } }>(
      client,
      WHATSAPP_MESSAGES,
      { status: failedOnly ? 'FAILED' : null, limit: MESSAGE_LOG_SIZE, offset: 0 },
    );
    return data.whatsAppMessages.items;
  }, [client, failedOnly]);
  const overviewPanel = useServerPanel(loadOverview);
  const messagesPanel = useServerPanel(loadMessages);
  const overview = overviewPanel.state.status === 'ready' ? overviewPanel.state.data : null;
  // Unsaved choices; null while the form shows what the server holds.
  const [edits, setEdits] = useState<MessagingForm | null>(null);
  const [running, setRunning] = useState<Action | null>(null);

  const form = edits ?? (overview ? formFrom(overview) : null);
  const busy = running !== null;

  /**
   * One action at a time; on success both lists are read again before the success is told, so
   * the card already shows what the server now holds. Resolves true on success.
   */
  const run = async (action: Action, call: () => Promise<string>): Promise<boolean> => {
    setRunning(action);
    try {
      const done = await call();
      await Promise.all([overviewPanel.reload(), messagesPanel.reload()]);
      notify('success', done);
      return true;
    } catch (err) {
      notify('error', failureText(err, FALLBACK));
      return false;
    } finally {
      setRunning(null);
    }
  };

  const save = () =>
    form &&
    run('save', async () => {
      await mutateOrThrow(client, UPDATE_MESSAGING_SETTINGS, { input: form });
      setEdits(null);
      return 'Messaging settings saved.';
    });

  const connect = (details: ConnectDetails) =>
    run('connect', async () => {
      await mutateOrThrow(client, CONNECT_WHATSAPP_SENDER, { input: connectInput(details) });
      return "Your school's WhatsApp number is connected.";
    });

  const disconnect = async () => {
    const sure = await confirmAction(
      "Disconnect your school's WhatsApp number? Its access token is deleted, and attendance alerts go back to SMS if they were on this number.",
      { confirmLabel: 'Disconnect' },
    );
    if (!sure) return;
    await run('disconnect', async () => {
      await mutateOrThrow(client, DISCONNECT_WHATSAPP_SENDER, {});
      setEdits(null);
      return 'WhatsApp number disconnected.';
    });
  };

  const checkTemplates = () =>
    run('check', async () => {
      await mutateOrThrow(client, SYNC_WHATSAPP_TEMPLATES, {});
      return 'Checked with Meta.';
    });

  const recordConsent = async (consented: boolean) => {
    const question = CONSENT_QUESTION[String(consented) as 'true' | 'false'];
    if (!(await confirmAction(question.text, { confirmLabel: question.confirmLabel }))) return;
    await run('consent', async () => {
      const data = await mutateOrThrow(client, RECORD_WHATSAPP_CONSENT_FOR_CLASS, {
        classSectionId: null,
        consented,
      });
      return `${data.recordWhatsAppConsentForClass} number(s) recorded.`;
    });
  };

  const sendTest = (phone: string) =>
    run('test', async () => {
      const data = await mutateOrThrow(client, SEND_WHATSAPP_TEST, { phone });
      const { ok, message } = data.sendWhatsAppTest;
      if (!ok) throw new Error(message || FALLBACK);
      return message || 'Test message sent.';
    });

  const noSender = form ? whatsAppWithoutSender(form) : false;
  const set = (patch: Partial<MessagingForm>) => form && setEdits({ ...form, ...patch });

  return (
    <SettingsCard
      section="messaging"
      title="Messaging"
      hint={HINT}
      action={
        overview && form
          ? {
              label: running === 'save' ? 'Saving…' : 'Save messaging settings',
              onClick: () => void save(),
              disabled: busy || noSender || !formChanged(form, overview),
            }
          : undefined
      }
    >
      {overviewPanel.state.status === 'loading' ? <Note>Loading…</Note> : null}
      {overviewPanel.state.status === 'failed' ? <Note>{overviewPanel.state.message}</Note> : null}
      {overview && form ? (
        <div className={styles.stack}>
          <ChoiceGroup
            name="whatsapp-sender"
            label="WhatsApp number"
            choices={senderChoices(overview)}
            value={form.senderMode}
            disabled={busy}
            onChange={(mode) => setEdits(chooseSender(form, mode))}
          />
          <OwnNumberPanel
            own={overview.ownNumber}
            callbackUrl={`${buildServerSettings().serverOrigin}${WEBHOOK_PATH}`}
            busy={busy}
            onConnect={connect}
            onDisconnect={() => void disconnect()}
          />
          <ChoiceGroup
            name="alert-channel"
            label="Attendance alerts to parents go by"
            hint='Absence, several days absent in a row, and "arrived" after an absence message. When they are sent is set under Attendance.'
            choices={channelChoices(form.senderMode === 'NONE')}
            value={form.channel}
            disabled={busy}
            onChange={(channel) => set({ channel })}
          />
          {noSender ? <Note>{NO_SENDER}</Note> : null}
          <fieldset className={styles.plain}>
            <legend className={styles.legend}>Also send on WhatsApp</legend>
            <SwitchRow
              label="Report card ready"
              hint="When a terminal report is published. The message says a report is ready; it never includes grades."
              checked={form.reportPublished}
              disabled={busy || form.senderMode === 'NONE'}
              onChange={(reportPublished) => set({ reportPublished })}
            />
            <SwitchRow
              label="Announcements"
              hint="Every announcement goes to every parent who agreed. Meta may charge announcements at its higher marketing rate."
              checked={form.announcements}
              disabled={busy || form.senderMode === 'NONE'}
              onChange={(announcements) => set({ announcements })}
            />
          </fieldset>
          {overview.senderMode !== 'NONE' ? (
            <WhatsAppSenderPanel
              overview={overview}
              busy={busy}
              checking={running === 'check'}
              sending={running === 'test'}
              onCheckTemplates={() => void checkTemplates()}
              onRecordConsent={(consented) => void recordConsent(consented)}
              onSendTest={(phone) => void sendTest(phone)}
            />
          ) : null}
          <MessageLog
            state={messagesPanel.state}
            failedOnly={failedOnly}
            onFailedOnly={setFailedOnly}
            onRefresh={() => void messagesPanel.reload()}
          />
        </div>
      ) : null}
    </SettingsCard>
  );
}
