import { useState } from 'react';
import { KitButton, KitField, KitInput } from '@/ui/kit';
import {
  EMPTY_CONNECT_DETAILS,
  canConnect,
  ownNumberTitle,
  type ConnectDetails,
  type OwnNumber,
} from '../messagingForm';
import { FormActions, FormGrid } from './FormGrid';
import { Note } from './Note';
import { StatusChip } from './StatusChip';
import styles from './MessagingSection.module.css';

const WEBHOOK_HELP =
  'To see when messages are delivered and read, and to honour STOP replies, add this webhook in your Meta app (WhatsApp → Configuration) and subscribe to "messages":';
const NO_APP_SECRET =
  'No app secret saved, so delivery updates from Meta can\'t be checked and messages will stay at "Sent". Use "Replace details" to add it.';
const CONNECT_NOTE =
  "These details come from your school's WhatsApp Business account with Meta. They are checked with Meta before they are saved, and the token is stored encrypted and never shown again.";

/**
 * The school's own WhatsApp number: what is stored, and the form that connects one. The access
 * token and app secret live only in this form's state: sent once, then cleared.
 */
export function OwnNumberPanel({
  own,
  callbackUrl,
  busy,
  onConnect,
  onDisconnect,
}: {
  own: OwnNumber | null;
  callbackUrl: string;
  busy: boolean;
  /** Resolves true once the number is connected. */
  onConnect: (details: ConnectDetails) => Promise<boolean>;
  onDisconnect: () => void;
}) {
  const [open, setOpen] = useState(false);
  const [details, setDetails] = useState<ConnectDetails>(EMPTY_CONNECT_DETAILS);
  const [connecting, setConnecting] = useState(false);

  const set = (patch: Partial<ConnectDetails>) => setDetails((d) => ({ ...d, ...patch }));
  const close = () => {
    setDetails(EMPTY_CONNECT_DETAILS);
    setOpen(false);
  };
  const connect = async () => {
    setConnecting(true);
    try {
      if (await onConnect(details)) close();
    } finally {
      setConnecting(false);
    }
  };

  return (
    <div className={styles.block}>
      <h3 className={styles.heading}>Your school&apos;s own number</h3>
      {own ? (
        <>
          <p className={styles.line}>
            <span>{ownNumberTitle(own)}</span>
            <StatusChip status={own.status} />
          </p>
          {own.lastError ? <p className={styles.error}>{own.lastError}</p> : null}
          <FormActions>
            <KitButton
              kind="ghost"
              disabled={busy}
              onClick={() => (open ? close() : setOpen(true))}
            >
              {open ? 'Cancel' : 'Replace details'}
            </KitButton>
            <KitButton kind="danger" busy={busy} onClick={onDisconnect}>
              Disconnect
            </KitButton>
          </FormActions>
          <p className={styles.muted}>{WEBHOOK_HELP}</p>
          <p className={styles.code}>Callback URL: {callbackUrl}</p>
          <p className={styles.code}>Verify token: {own.webhookVerifyToken ?? ''}</p>
          {!own.hasAppSecret ? <Note>{NO_APP_SECRET}</Note> : null}
        </>
      ) : (
        <>
          <p className={styles.muted}>No number of your own is connected.</p>
          {!open ? (
            <FormActions>
              <KitButton kind="ghost" disabled={busy} onClick={() => setOpen(true)}>
                Connect your school&apos;s number
              </KitButton>
            </FormActions>
          ) : null}
        </>
      )}
      {open ? (
        <>
          <Note>{CONNECT_NOTE}</Note>
          <FormGrid>
            <KitField label="Phone number ID" hint="A long number, not the phone number itself.">
              <KitInput
                value={details.phoneNumberId}
                autoComplete="off"
                onChange={(e) => set({ phoneNumberId: e.target.value })}
              />
            </KitField>
            <KitField label="WhatsApp Business account ID">
              <KitInput
                value={details.wabaId}
                autoComplete="off"
                onChange={(e) => set({ wabaId: e.target.value })}
              />
            </KitField>
            <KitField
              label="Access token"
              hint="A permanent token from a system user. A temporary token stops working after a day."
            >
              <KitInput
                type="password"
                value={details.accessToken}
                autoComplete="new-password"
                onChange={(e) => set({ accessToken: e.target.value })}
              />
            </KitField>
            <KitField
              label="App secret (optional)"
              hint="In your Meta app under App settings → Basic. Needed for delivery and read updates."
            >
              <KitInput
                type="password"
                value={details.appSecret}
                autoComplete="new-password"
                onChange={(e) => set({ appSecret: e.target.value })}
              />
            </KitField>
          </FormGrid>
          <FormActions>
            <KitButton
              busy={busy}
              disabled={connecting || !canConnect(details)}
              onClick={() => void connect()}
            >
              {connecting ? 'Checking with Meta…' : 'Connect number'}
            </KitButton>
          </FormActions>
        </>
      ) : null}
    </div>
  );
}
