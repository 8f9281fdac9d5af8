import { parse } from 'graphql';

// Mutations that more than one area of the application sends.

export const CHANGE_QUESTION_STATUS = parse(`
  mutation changeQuestionStatus($input: ChangeQuestionStatusInput!) {
    changeQuestionStatus(input: $input) { id status comments { id comment date } }
  }
`);

export const INFO_UPDATE = parse(`
  mutation infoUpdate($input: InfoUpdate!) {
    infoUpdate(input: $input) { id phone name }
  }
`);

export const SEND_NOTIFICATION = parse(`
  mutation SendNotification($input: SendNotificationInput!) {
    sendNotification(input: $input) { id }
  }
`);

export const QUESTION_DELETE = parse(`
  mutation questionDelete($id: ID!) {
    questionDelete(id: $id) { id }
  }
`);
