import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';

// Awards, their holders and vote sessions. The three are local stores kept by the sync engine;
// these mutations are how an online page changes them at once, answering the changed record.

export const AWARD_FIELDS = `
  fragment AwardFields on Award {
    id title description category applicableTo isActive isCustom auto createdAt updatedAt
    school { id }
    criteria { basedOn score subject { id name } }
  }
`;

export const VOTE_SESSION_FIELDS = `
  fragment VoteSessionFields on VoteSession {
    id title description remarks status decidedBy initiatedBy applicableTo updatedAt
    school { id }
    session { id }
    term { id }
    duration { start end }
    voteSessionModel
    nominees {
      id nominee isSelected isDisqualified disqualifiedReason disqualifiedOn disqualifiedBy voteCount
    }
    result { id result }
    voteRecords { id voter nominee votedOn comment isPending isRejected }
  }
`;

const DELETED = `success message id`;

export const CREATE_AWARD = parseWhenUsed(`
  mutation CreateAward($input: CreateAwardInput!) {
    createAward(input: $input) { ...AwardFields }
  }
  ${AWARD_FIELDS}
`);

export const UPDATE_AWARD = parseWhenUsed(`
  mutation UpdateAward($input: UpdateAwardInput!) {
    updateAward(input: $input) { ...AwardFields }
  }
  ${AWARD_FIELDS}
`);

export const DELETE_AWARD = parseWhenUsed(`
  mutation DeleteAward($id: ID!) {
    deleteAward(id: $id) { ${DELETED} }
  }
`);

export const CREATE_AWARD_ASSIGNMENT = parseWhenUsed(`
  mutation CreateAwardAssignment($input: CreateAwardAssignmentInput!) {
    createAwardAssignment(input: $input) {
      id awardee createdAt updatedAt
      award { id }
      school { id }
      session { id }
      term { id }
    }
  }
`);

export const DELETE_AWARD_ASSIGNMENT = parseWhenUsed(`
  mutation DeleteAwardAssignment($id: ID!) {
    deleteAwardAssignment(id: $id) { ${DELETED} }
  }
`);

export const CREATE_VOTE_SESSION = parseWhenUsed(`
  mutation CreateVoteSession($input: CreateVoteSessionInput!) {
    createVoteSession(input: $input) { ...VoteSessionFields }
  }
  ${VOTE_SESSION_FIELDS}
`);

export const UPDATE_VOTE_SESSION = parseWhenUsed(`
  mutation UpdateVoteSession($input: UpdateVoteSessionInput!) {
    updateVoteSession(input: $input) { ...VoteSessionFields }
  }
  ${VOTE_SESSION_FIELDS}
`);

export const DELETE_VOTE_SESSION = parseWhenUsed(`
  mutation DeleteVoteSession($id: ID!) {
    deleteVoteSession(id: $id) { ${DELETED} }
  }
`);

export const CONCLUDE_VOTE_SESSION = parseWhenUsed(`
  mutation ConcludeVoteSession($input: ConcludeVoteSessionInput!) {
    concludeVoteSession(input: $input) { ...VoteSessionFields }
  }
  ${VOTE_SESSION_FIELDS}
`);

export const DISQUALIFY_NOMINEE = parseWhenUsed(`
  mutation DisqualifyNominee($input: DisqualifyNomineeInput!) {
    disqualifyNominee(input: $input) { ...VoteSessionFields }
  }
  ${VOTE_SESSION_FIELDS}
`);

export const VOTE_SESSION_TALLY_UPDATED = parseWhenUsed(`
  subscription VoteSessionTallyUpdated($voteSessionId: ID!) {
    voteSessionTallyUpdated(voteSessionId: $voteSessionId) {
      id
      nominees { id nominee voteCount isDisqualified }
    }
  }
`);
