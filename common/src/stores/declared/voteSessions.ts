import type { StoreDeclaration } from '../storeDeclaration';

export const voteSessions: StoreDeclaration = {
  name: 'vote_sessions',
  label: 'Votes',
  fields: `
    _deleted deletedAt id updatedAt school { id } session { id } term { id } title description
    status decidedBy initiatedBy remarks applicableTo duration { start end } voteSessionModel
    nominees {
      id nominee isSelected isDisqualified disqualifiedReason disqualifiedOn disqualifiedBy
      voteCount
    }
    result { id result } voteRecords { id voter nominee votedOn comment isPending isRejected }
    createdAt
  `,
  admin: { stem: 'VoteSession', fetchByRead: true, pick: { omit: ['createdAt'] } },
  read: {
    operation: 'GetVoteSessions',
    field: 'voteSessions',
    inputType: 'VoteSessionQueryInput!',
  },
};
