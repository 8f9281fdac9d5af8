import type { InfoUpdateAnswer, InfoUpdateVariables } from '@/sync/answers.generated';
import { parseWhenUsed } from './parseWhenUsed';

// Mutations that more than one area of the application sends.

export const CHANGE_QUESTION_STATUS = parseWhenUsed(`
  mutation changeQuestionStatus($input: ChangeQuestionStatusInput!) {
    changeQuestionStatus(input: $input) { id status comments { id comment date } }
  }
`);

export const INFO_UPDATE = parseWhenUsed<InfoUpdateAnswer, InfoUpdateVariables>(`
  mutation infoUpdate($input: InfoUpdate!) {
    infoUpdate(input: $input) { id phone name }
  }
`);

export const SEND_NOTIFICATION = parseWhenUsed(`
  mutation SendNotification($input: SendNotificationInput!) {
    sendNotification(input: $input) { id }
  }
`);

export const QUESTION_DELETE = parseWhenUsed(`
  mutation questionDelete($id: ID!) {
    questionDelete(id: $id) { id }
  }
`);
