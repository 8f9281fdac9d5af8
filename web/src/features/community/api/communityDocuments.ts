import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AddPolicyCategoryAnswer,
  AddPolicyCategoryVariables,
  CreateAnnouncementAnswer,
  CreateAnnouncementVariables,
  CreateEventAnswer,
  CreateEventVariables,
  CreatePolicyAnswer,
  CreatePolicyVariables,
  DeleteAnnouncementAnswer,
  DeleteAnnouncementVariables,
  DeleteClubAnswer,
  DeleteClubVariables,
  DeleteEventAnswer,
  DeleteEventVariables,
  DeletePolicyAnswer,
  DeletePolicyVariables,
  PolicyCategoriesAnswer,
  PolicyCategoriesVariables,
  RenamePolicyCategoryAnswer,
  RenamePolicyCategoryVariables,
  ReorderPolicyCategoriesAnswer,
  ReorderPolicyCategoriesVariables,
  SetPolicyCategoryVisibilityAnswer,
  SetPolicyCategoryVisibilityVariables,
  UpdateAnnouncementAnswer,
  UpdateAnnouncementVariables,
  UpdateEventAnswer,
  UpdateEventVariables,
  UpdatePolicyAnswer,
  UpdatePolicyVariables,
} from '@/sync/answers.generated';

// The school calendar, announcements, policies and clubs: the administrator's server writes.
// The stores themselves arrive through the ordinary pulls; these answer a save made online.

export const EVENT_FIELDS = `
  fragment EventFields on Event {
    id title description location type category audience color importance image
    startDate endDate startTime endTime isRecurring recurrenceRule isAllDay clubId
    term { id name }
    ref createdBy updatedBy createdAt updatedAt
  }
`;

export const CREATE_EVENT = parseWhenUsed<CreateEventAnswer, CreateEventVariables>(`
  mutation CreateEvent($input: CreateEventInput!) {
    createEvent(input: $input) { ...EventFields }
  }
  ${EVENT_FIELDS}
`);

export const UPDATE_EVENT = parseWhenUsed<UpdateEventAnswer, UpdateEventVariables>(`
  mutation UpdateEvent($input: UpdateEventInput!) {
    updateEvent(input: $input) { ...EventFields }
  }
  ${EVENT_FIELDS}
`);

export const DELETE_EVENT = parseWhenUsed<DeleteEventAnswer, DeleteEventVariables>(`
  mutation DeleteEvent($id: ID!) {
    deleteEvent(id: $id) { success message id }
  }
`);

const ANNOUNCEMENT_FIELDS = `
  fragment AnnouncementFields on Announcement {
    id school { id } title message priority expiresAt isActive createdAt updatedAt
  }
`;

export const CREATE_ANNOUNCEMENT = parseWhenUsed<
  CreateAnnouncementAnswer,
  CreateAnnouncementVariables
>(`
  mutation CreateAnnouncement($input: CreateAnnouncementInput!) {
    createAnnouncement(input: $input) { ...AnnouncementFields }
  }
  ${ANNOUNCEMENT_FIELDS}
`);

export const UPDATE_ANNOUNCEMENT = parseWhenUsed<
  UpdateAnnouncementAnswer,
  UpdateAnnouncementVariables
>(`
  mutation UpdateAnnouncement($input: UpdateAnnouncementInput!) {
    updateAnnouncement(input: $input) { ...AnnouncementFields }
  }
  ${ANNOUNCEMENT_FIELDS}
`);

export const DELETE_ANNOUNCEMENT = parseWhenUsed<
  DeleteAnnouncementAnswer,
  DeleteAnnouncementVariables
>(`
  mutation DeleteAnnouncement($id: ID!) {
    deleteAnnouncement(id: $id) { success message id }
  }
`);

export const POLICY_FIELDS = `
  fragment PolicyFields on Policy {
    id school category title contentType bodyHtml pdfUrl pdfFileName isPublished order
    createdBy createdAt updatedAt
  }
`;

export const CREATE_POLICY = parseWhenUsed<CreatePolicyAnswer, CreatePolicyVariables>(`
  mutation CreatePolicy($input: CreatePolicyInput!) {
    createPolicy(input: $input) { ...PolicyFields }
  }
  ${POLICY_FIELDS}
`);

export const UPDATE_POLICY = parseWhenUsed<UpdatePolicyAnswer, UpdatePolicyVariables>(`
  mutation UpdatePolicy($input: UpdatePolicyInput!) {
    updatePolicy(input: $input) { ...PolicyFields }
  }
  ${POLICY_FIELDS}
`);

export const DELETE_POLICY = parseWhenUsed<DeletePolicyAnswer, DeletePolicyVariables>(`
  mutation DeletePolicy($id: ID!) {
    deletePolicy(id: $id) { success message id }
  }
`);

export const POLICY_CATEGORIES = parseWhenUsed<PolicyCategoriesAnswer, PolicyCategoriesVariables>(`
  query PolicyCategories($includeHidden: Boolean) {
    policyCategories(includeHidden: $includeHidden) { name isVisible order }
  }
`);

export const ADD_POLICY_CATEGORY = parseWhenUsed<
  AddPolicyCategoryAnswer,
  AddPolicyCategoryVariables
>(`
  mutation AddPolicyCategory($input: AddPolicyCategoryInput!) {
    addPolicyCategory(input: $input) { name isVisible order }
  }
`);

export const RENAME_POLICY_CATEGORY = parseWhenUsed<
  RenamePolicyCategoryAnswer,
  RenamePolicyCategoryVariables
>(`
  mutation RenamePolicyCategory($input: RenamePolicyCategoryInput!) {
    renamePolicyCategory(input: $input) { name isVisible order }
  }
`);

export const SET_POLICY_CATEGORY_VISIBILITY = parseWhenUsed<
  SetPolicyCategoryVisibilityAnswer,
  SetPolicyCategoryVisibilityVariables
>(`
  mutation SetPolicyCategoryVisibility($name: String!, $isVisible: Boolean!) {
    setPolicyCategoryVisibility(name: $name, isVisible: $isVisible) { name isVisible order }
  }
`);

export const REORDER_POLICY_CATEGORIES = parseWhenUsed<
  ReorderPolicyCategoriesAnswer,
  ReorderPolicyCategoriesVariables
>(`
  mutation ReorderPolicyCategories($input: ReorderPolicyCategoriesInput!) {
    reorderPolicyCategories(input: $input) { name isVisible order }
  }
`);

const DUES_FIELDS = `term { id name } amountDue amountPaid status paidDate method recordedBy notes`;

export const CLUB_FIELDS = `
  fragment ClubFields on Club {
    id school { id } name description category isActive maxMembers duesAmount duesFrequency
    members { id } activities leader { id }
    staffInCharge { id firstName lastName }
    leadershipTeam { id role student { id firstName lastName } assignedDate }
    membership {
      id student { id firstName lastName } status requestedDate decidedDate decidedBy
      duesByTerm { ${DUES_FIELDS} }
      currentTermDues { ${DUES_FIELDS} }
    }
    createdAt updatedAt
  }
`;

const clubMutation = (name: string, field: string, inputType: string) =>
  parseWhenUsed(`
  mutation ${name}($input: ${inputType}!) {
    ${field}(input: $input) { ...ClubFields }
  }
  ${CLUB_FIELDS}
`);

export const CREATE_CLUB = clubMutation('CreateClub', 'createClub', 'CreateClubInput');
export const UPDATE_CLUB = clubMutation('UpdateClub', 'updateClub', 'UpdateClubInput');
export const ADD_CLUB_MEMBER = clubMutation('AddClubMember', 'addClubMember', 'AddClubMemberInput');
export const DECIDE_MEMBERSHIP = clubMutation(
  'DecideMembership',
  'decideMembership',
  'DecideMembershipInput',
);
export const REMOVE_CLUB_MEMBER = clubMutation(
  'RemoveClubMember',
  'removeClubMember',
  'RemoveClubMemberInput',
);
export const RECORD_DUES_PAYMENT = clubMutation(
  'RecordDuesPayment',
  'recordDuesPayment',
  'RecordDuesPaymentInput',
);
export const WAIVE_DUES = clubMutation('WaiveDues', 'waiveDues', 'WaiveDuesInput');

export const DELETE_CLUB = parseWhenUsed<DeleteClubAnswer, DeleteClubVariables>(`
  mutation DeleteClub($id: ID!) {
    deleteClub(id: $id) { success message id }
  }
`);
