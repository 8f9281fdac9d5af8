import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ConnectWhatsAppSenderAnswer,
  ConnectWhatsAppSenderVariables,
  DisconnectWhatsAppSenderAnswer,
  DisconnectWhatsAppSenderVariables,
  RecordWhatsAppConsentForClassAnswer,
  RecordWhatsAppConsentForClassVariables,
  SendWhatsAppTestAnswer,
  SendWhatsAppTestVariables,
  SyncWhatsAppTemplatesAnswer,
  SyncWhatsAppTemplatesVariables,
  UpdateMessagingSettingsAnswer,
  UpdateMessagingSettingsVariables,
  WhatsAppMessagesAnswer,
  WhatsAppMessagesVariables,
  WhatsAppOverviewAnswer,
  WhatsAppOverviewVariables,
} from '@/sync/answers.generated';

// Parent messaging outside the app: the school's SMS and WhatsApp configuration, its WhatsApp
// sender, the message templates and the recent message log. Read from the network only; the
// sender's access token and app secret go out once and never come back in an answer.

const OVERVIEW = `
  channel
  senderMode
  status
  displayPhoneNumber
  verifiedBusinessName
  lastError
  reportPublished
  announcements
  managedAvailable
  ownNumber {
    status
    phoneNumberId
    wabaId
    displayPhoneNumber
    verifiedBusinessName
    lastError
    hasAppSecret
    webhookVerifyToken
  }
  templates { key label text status error }
`;

export const WHATSAPP_OVERVIEW = parseWhenUsed<WhatsAppOverviewAnswer, WhatsAppOverviewVariables>(`
  query WhatsAppOverview {
    whatsAppOverview { ${OVERVIEW} }
  }
`);

export const WHATSAPP_MESSAGES = parseWhenUsed<WhatsAppMessagesAnswer, WhatsAppMessagesVariables>(`
  query WhatsAppMessages($status: String, $limit: Int, $offset: Int) {
    whatsAppMessages(status: $status, limit: $limit, offset: $offset) {
      total
      items { id eventType to studentName status error createdAt }
    }
  }
`);

export const UPDATE_MESSAGING_SETTINGS = parseWhenUsed<
  UpdateMessagingSettingsAnswer,
  UpdateMessagingSettingsVariables
>(`
  mutation UpdateMessagingSettings($input: MessagingSettingsInput!) {
    updateMessagingSettings(input: $input) { ${OVERVIEW} }
  }
`);

export const CONNECT_WHATSAPP_SENDER = parseWhenUsed<
  ConnectWhatsAppSenderAnswer,
  ConnectWhatsAppSenderVariables
>(`
  mutation ConnectWhatsAppSender($input: ConnectWhatsAppSenderInput!) {
    connectWhatsAppSender(input: $input) { ${OVERVIEW} }
  }
`);

export const DISCONNECT_WHATSAPP_SENDER = parseWhenUsed<
  DisconnectWhatsAppSenderAnswer,
  DisconnectWhatsAppSenderVariables
>(`
  mutation DisconnectWhatsAppSender {
    disconnectWhatsAppSender { ${OVERVIEW} }
  }
`);

export const SYNC_WHATSAPP_TEMPLATES = parseWhenUsed<
  SyncWhatsAppTemplatesAnswer,
  SyncWhatsAppTemplatesVariables
>(`
  mutation SyncWhatsAppTemplates {
    syncWhatsAppTemplates { ${OVERVIEW} }
  }
`);

export const SEND_WHATSAPP_TEST = parseWhenUsed<SendWhatsAppTestAnswer, SendWhatsAppTestVariables>(`
  mutation SendWhatsAppTest($phone: String!) {
    sendWhatsAppTest(phone: $phone) { ok message }
  }
`);

export const RECORD_WHATSAPP_CONSENT_FOR_CLASS = parseWhenUsed<
  RecordWhatsAppConsentForClassAnswer,
  RecordWhatsAppConsentForClassVariables
>(`
  mutation RecordWhatsAppConsentForClass($classSectionId: ID, $consented: Boolean!) {
    recordWhatsAppConsentForClass(classSectionId: $classSectionId, consented: $consented)
  }
`);
