import { enumTypeDef } from '../../graphql/enumType.js';
import { PARENT_LINK_STATUSES, PARENT_RELATIONSHIPS } from './parents.js';
import { FOLLOW_UP_AUDIENCES, PARENT_ITEM_KINDS } from './parentSignals.js';
import { MEDALS } from './sportsScoring.js';
/** What a meet answers both in the list of meets and on its own. */
const MEET_SUMMARY_FIELDS = `
    id: ID!
    schoolId: ID!
    name: String!
    description: String
    status: String!
    isPublished: Boolean!
    isPublic: Boolean!
    startDate: String!
    endDate: String
    venue: String
    coverImage: String
    eventCount: Int!
    completedEventCount: Int!
    standings: [SportsMeetStandings!]!
`;

// The community domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const communityTypeDefs = /* GraphQL */ `
  extend type Award {
    criteria: AwardCriteria
  }

  extend type VoteSession {
    duration: VoteSessionDuration
    nominees: [VoteSessionNominees]
    result: [VoteSessionResult]
    voteRecords: [VoteSessionVoteRecords]
  }

  type VoteSessionTally {
    id: JSON
    nominees: [VoteSessionTallyNominees]
  }

  extend type Event {
    attendees: [ModelRef]
  }

  extend type Club {
    members: [RecordRef]
    leader: RecordRef
    staffInCharge: PersonName
    leadershipTeam: [ClubLeadershipTeam]
    membership: [ClubMembership]
  }

  type SchoolChallenge {
    id: ID
    title: String
    description: JSON
    metric: String
    action: String
    target: Float
    reward: Float
    startDay: String
    endDay: String
    isPublished: Boolean
    completions: Float
    mode: String
    teamsCompleted: Float
    createdAt: String
    audience: SchoolChallengeAudience
  }

  type SchoolChallengeAudience {
    type: String
    classSections: [String]
    houses: [String]
  }

  type Removed {
    id: ID
  }

  type HousePointEntry {
    id: ID
    amount: Float
    reason: String
    source: String
    createdAt: String
  }

  type SchoolHouse {
    id: ID!
    name: String
    color: String
    motto: String
    points: Float
  }

  type EngagementOverview {
    day: String!
    totalStudents: Float!
    activeThisWeek: Float!
    disengagedCount: Int!
    classes: [EngagementOverviewClasses!]!
    disengaged: [EngagementOverviewDisengaged!]!
  }

  type EngagementOverviewClasses {
    classSectionId: ID
    name: String!
    students: Float!
    activeThisWeek: Float!
    averageXp: Float!
  }

  type EngagementOverviewDisengaged {
    studentId: ID!
    name: String!
    className: String!
    lastActiveDay: String
    daysInactive: Float
    level: Float!
    lostStreak: Boolean!
  }

  type StudentLastActive {
    studentId: ID
    lastActiveDay: String
  }

  type SchoolFact {
    id: ID
    statement: String
    isTrue: Boolean
    explanation: String
    level: Float
    isPublished: Boolean
    isPublic: Boolean
    createdAt: String
  }

  type XpEvent {
    id: ID
    title: String
    multiplier: Float
    actions: [String]
    startDay: String
    endDay: String
    createdAt: String
  }

  type BadgeSetup {
    builtIn: [BadgeSetupBuiltIn]
    schoolBadges: [BadgeSetupSchoolBadges]
    metrics: [BadgeSetupMetrics]
    icons: [String]
  }

  type BadgeSetupBuiltIn {
    key: String
    title: String
    description: String
    icon: String
    award: String
  }

  type BadgeSetupSchoolBadges {
    id: ID
    title: String
    description: JSON
    icon: String
    metric: String
    target: Float
    award: String
  }

  type BadgeSetupMetrics {
    key: String
    label: String
  }

  type SchoolBadge {
    id: ID
  }

  type ShopPrize {
    id: ID
    title: String
    description: JSON
    cost: Float
    stock: Float
    maxPerStudent: Float
    isActive: Boolean
    pending: Float
    fulfilled: Float
  }

  type PrizeRequest {
    id: ID
    prizeId: ID
    title: String
    cost: Float
    status: String
    note: JSON
    createdAt: String
    handledAt: String
    studentId: ID
    studentName: String
  }

  type WhatsAppOverview {
    channel: String
    senderMode: String
    status: String
    displayPhoneNumber: String
    verifiedBusinessName: String
    lastError: JSON
    reportPublished: Boolean
    announcements: Boolean
    managedAvailable: Boolean
    ownNumber: WhatsAppOverviewOwnNumber
    templates: [WhatsAppOverviewTemplates]
  }

  type WhatsAppOverviewOwnNumber {
    status: String
    phoneNumberId: ID
    wabaId: ID
    displayPhoneNumber: JSON
    verifiedBusinessName: String
    lastError: JSON
    hasAppSecret: Boolean
    webhookVerifyToken: String
  }

  type WhatsAppOverviewTemplates {
    key: String
    label: String
    text: String
    status: String
    error: JSON
  }

  type WhatsAppMessagePage {
    total: Int
    items: [WhatsAppMessagePageItems]
  }

  type WhatsAppMessagePageItems {
    id: ID
    eventType: String
    to: String
    studentName: String
    status: String
    error: String
    createdAt: String
  }

  type WhatsAppTestResult {
    ok: Boolean!
    message: String!
  }

  type Parent {
    id: ID!
    name: String
    email: String
    phone: String
    status: String
    createdAt: String
  }

  type ParentStudentLink {
    id: ID!
    relationship: String
    status: String
    verifiedAt: String
    rejectionReason: String
    createdAt: String
    parent: ParentStudentLinkParent
    student: StudentName
  }

  type ParentStudentLinkParent {
    id: ID
    name: String
    email: String
    phone: String
  }

  type ParentSignalsAccess {
    enabled: Boolean
    seesAll: Boolean
  }

  type ParentSignalsListEntry {
    kind: String!
    itemId: ID!
    title: String
    sentAt: String
    parents: Float!
    opened: Float!
    acknowledged: Float!
    requiresAcknowledgement: Boolean!
  }

  type ParentSignals {
    kind: String!
    itemId: ID!
    title: String!
    sentAt: String
    parents: Float!
    reached: Float!
    opened: Float!
    acknowledged: Float!
    noRoute: Float!
    byClass: [ParentSignalsByClass!]!
    rows: [ParentSignalsRows!]!
    note: String!
    emailNote: String!
    canFollowUp: Boolean!
  }

  type ParentSignalsByClass {
    label: String!
    parents: Float!
    reached: Float!
    opened: Float!
    acknowledged: Float!
    noRoute: Float!
  }

  type ParentSignalsRows {
    parentId: ID!
    parentName: String!
    children: [String!]!
    classes: [String!]!
    channels: [ParentSignalsRowsChannels!]!
    reached: Boolean!
    noRoute: Boolean!
    openedAt: String
    acknowledgedAt: String
    remindersSent: Float!
  }

  type ParentSignalsRowsChannels {
    channel: String!
    status: String!
    text: String!
  }

  type ParentFollowUpResult {
    sent: Float
  }

  type SocialFeedPage {
    items: [SocialFeedPageItems!]!
  }

  type SocialFeedPageItems {
    kind: String
    event: SocialFeedPageItemsEvent
    post: SocialFeedPageItemsPost
  }

  type SocialFeedPageItemsEvent {
    id: ID
    title: String
    image: JSON
  }

  type SocialFeedPageItemsPost {
    id: ID
    title: String
    coverImage: JSON
    isBoosted: Boolean
    school: SocialFeedPageItemsPostSchool
  }

  type SocialFeedPageItemsPostSchool {
    name: String
  }

  type SocialPostPage {
    items: [SocialPost]
    total: Int
    page: Int
    limit: Int
    hasMore: Boolean
  }

  type SocialPost {
    id: ID!
    title: String!
    description: String
    type: String
    customTypeLabel: String
    isPublic: Boolean!
    isPublished: Boolean!
    status: String!
    startDate: String
    endDate: String
    startTime: String
    endTime: String
    location: String
    coverImage: String
    reactionCount: Int
    isBoosted: Boolean
    boostedAt: JSON
    boostExpiresAt: JSON
    updates: [SocialPostUpdates!]
    voteSessions: [SocialPostVoteSessions!]!
    school: NamedRef
    createdAt: String
    updatedAt: String
    sportsMeet: RecordRef
  }

  type SocialPostUpdates {
    id: ID!
    media: String!
    caption: String
    postedAt: String!
    statusAtPost: String!
  }

  type SocialPostVoteSessions {
    id: ID!
    title: String
    status: String
    duration: VoteSessionDuration
    nominees: [VoteSessionTallyNominees!]!
  }

  type VoteSessionTallyNominees {
    id: ID
    nominee: JSON
    voteCount: Int
    isDisqualified: Boolean
  }

  type SportsAccess {
    canSetup: Boolean!
    canOperate: Boolean!
  }

  # A house as a meet's pages read it: every school house has a name and a colour there.
  type SportsHouse {
    id: ID!
    name: String!
    color: String!
    motto: String
  }

  # A meet in the list of meets: the list does not read its houses, athletes or events.
  type SportsMeetSummary {
${MEET_SUMMARY_FIELDS}
  }

  type SportsMeet {
${MEET_SUMMARY_FIELDS}
    programme: String
    pointsTable: [Float!]!
    countsTowardHouseCup: Boolean!
    linkedPostId: ID
    invitedSchools: [SportsMeetInvitedSchools!]!
    houses: [SportsHouse!]!
    athletes: [SportsMeetAthletes!]!
    events: [SportsMeetEvents!]!
    voteCategories: [SportsMeetVoteCategories!]!
  }

  # What a change to a meet answers: the meet it changed.
  type SportsMeetChange {
    id: ID!
    isPublished: Boolean
  }

  type SportsMeetStandings {
    rank: Float!
    totalPoints: Float!
    gold: Float!
    silver: Float!
    bronze: Float!
    house: SportsHouse!
  }

  type SportsMeetInvitedSchools {
    name: String!
    abbreviation: String
  }

  type SportsMeetAthletes {
    id: ID!
    studentId: ID!
    firstName: String!
    lastName: String!
    name: String!
    gender: String!
    guestSchool: String
    bibNumber: Float!
    house: SportsHouse
  }

  type SportsMeetEvents {
    id: ID!
    meetId: ID!
    name: String!
    category: String!
    gender: String!
    division: String
    description: String
    scheduledTime: String
    status: String!
    maxParticipantsPerHouse: Float!
    resultUnit: String!
    order: Float!
    entryCount: Int!
    resultCount: Int!
    heats: [SportsMeetEventsHeats!]!
    entries: [SportsMeetEventsEntries!]!
    results: [SportsMeetEventsResults!]!
  }

  type SportsMeetEventsHeats {
    id: ID!
    name: String!
    order: Float!
    status: String!
  }

  type SportsMeetEventsEntries {
    id: ID!
    lane: Float
    heat: SportsMeetHeatRef
    athlete: SportsMeetAthletes!
  }

  type SportsMeetHeatRef {
    id: ID!
    name: String!
  }

  type SportsMeetEventsResults {
    id: ID!
    entryId: ID!
    position: Float!
    value: Float
    pointsEarned: Float!
    medal: SportsMedal
    athlete: SportsMeetAthletes!
  }

  type SportsMeetVoteCategories {
    id: ID!
    name: String!
    description: String
    isOpen: Boolean!
    whoCanVote: String!
    totalVotes: Int!
    viewerVote: JSON
    tallies: [SportsMeetVoteCategoriesTallies!]!
  }

  type SportsMeetVoteCategoriesTallies {
    count: Int!
    house: SportsHouse!
  }

  type SportsMeetUpdate {
    meetId: JSON
    kind: JSON
    eventId: JSON
    at: JSON
  }

  type SportsEvent {
    id: ID
    status: String
  }

  type SportsStudentOption {
    id: ID!
    studentId: String!
    firstName: String!
    lastName: String!
    gender: String
    classLabel: String
    alreadyAdded: Boolean!
    house: SportsHouse
  }

  type SportsAthlete {
    id: ID
    name: String
  }

  type SportsEntry {
    id: ID
  }

  type SportsHeat {
    id: ID
  }

  type SportsVoteCategory {
    id: JSON
  }

  type SportsOfficial {
    id: ID!
    firstName: String!
    lastName: String!
    staffType: String!
    isOfficial: Boolean!
    onDuty: Boolean!
  }

  type GamificationSettings {
    enabled: Boolean!
    attendancePointsEnabled: Boolean!
    leaderboardEnabled: Boolean!
    allowDisplayNames: Boolean!
    disciplinaryHousePointsEnabled: Boolean!
    shopEnabled: Boolean!
    stakesEnabled: Boolean!
    shareFlashcards: Boolean!
    shareRevisionQuestions: Boolean!
    updatedAt: String
    rules: [GamificationSettingsRules!]!
  }

  type GamificationSettingsRules {
    rule: String!
    points: Float!
    defaultPoints: Float!
    dailyCap: Float
    defaultDailyCap: Float
  }

  type HousePointAward {
    id: ID
  }

  type HouseStanding {
    id: ID
    rank: Float
    name: String
    memberCount: Int
    memberXp: Float
    housePoints: Float
    total: Int
  }

  input CreateAwardInput {
    title: String
    description: String
    category: String
    applicableTo: [String]
    criteria: JSON
    isActive: Boolean
    isCustom: Boolean
    school: String
    auto: Boolean
  }

  input UpdateAwardInput {
    id: ID
    title: String
    applicableTo: [String]
    category: String
    isActive: Boolean
    description: String
    criteria: JSON
    isCustom: Boolean
    auto: Boolean
  }

  input CreateAwardAssignmentInput {
    award: String
    awardee: JSON
    session: String
    term: String
    school: String
  }

  input CreateVoteSessionInput {
    school: ID
    title: String
    applicableTo: [String]
    session: String
    term: String
    duration: JSON
    nominees: [JSON]
    description: String
    decidedBy: String
    initiatedBy: String
    status: String
    voteSessionModel: JSON
  }

  input UpdateVoteSessionInput {
    id: ID
    status: String
  }

  input ConcludeVoteSessionInput {
    id: ID
    winner: JSON
    createAwardAssignment: Boolean
    session: String
    term: String
  }

  input DisqualifyNomineeInput {
    voteSessionId: ID
    nominee: JSON
    reason: String
  }

  input CreateEventInput {
    title: String
    startDate: String
    endDate: String
    description: String
    category: String
    type: String
    audience: [String]
    school: String
    term: String
    isAllDay: Boolean
    club: String
    startTime: JSON
    endTime: JSON
    location: JSON
    color: String
    importance: String
    image: JSON
    isRecurring: Boolean
    recurrenceRule: String
  }

  input UpdateEventInput {
    id: ID
    endDate: String
    audience: [String]
    title: String
    category: String
    description: String
    type: String
    startDate: String
    term: JSON
    startTime: JSON
    endTime: JSON
    location: JSON
    color: String
    importance: String
    image: String
    isRecurring: Boolean
    recurrenceRule: String
    isAllDay: Boolean
  }

  input CreateAnnouncementInput {
    message: String
    school: String
    title: String
    priority: String
    expiresAt: JSON
    isActive: Boolean
    requiresAcknowledgement: Boolean
    acknowledgeBy: String
    reminderDays: [Float]
    event: String
  }

  input UpdateAnnouncementInput {
    id: ID
    reminderDays: [Float]
    message: String
    priority: String
    requiresAcknowledgement: Boolean
    title: String
    expiresAt: JSON
    isActive: Boolean
    acknowledgeBy: String
    # The event is its id or an object with its id; null unlinks it.
    event: JSON
  }

  input CreateClubInput {
    name: String
    maxMembers: Float
    school: String
    description: JSON
    staffInCharge: String
    isActive: Boolean
    duesAmount: JSON
    duesFrequency: String
    leadershipTeam: [JSON]
    category: JSON
  }

  input UpdateClubInput {
    id: ID
    duesAmount: Float
    staffInCharge: String
    maxMembers: JSON
    name: String
    duesFrequency: String
    description: String
    category: String
    isActive: Boolean
    leadershipTeam: [JSON]
  }

  input AddClubMemberInput {
    club: String
    student: String
  }

  input DecideMembershipInput {
    club: String
    student: String
    decision: String
    decidedBy: JSON
  }

  input RemoveClubMemberInput {
    club: String
    student: String
  }

  input RecordDuesPaymentInput {
    club: String
    student: String
    recordedBy: JSON
    amountPaid: Float
    method: String
    notes: JSON
  }

  input WaiveDuesInput {
    club: String
    student: String
    notes: String
    recordedBy: JSON
  }

  input SchoolChallengeInput {
    title: String
    description: String
    metric: String
    action: String
    target: Float
    reward: Float
    startDay: String
    endDay: String
    audience: JSON
    mode: String
  }

  input SchoolHouseInput {
    name: String
    color: String
    motto: String
  }

  input SchoolFactInput {
    statement: String
    isTrue: Boolean
    explanation: String
    level: Float
    isPublic: Boolean
  }

  input XpEventInput {
    title: String
    multiplier: Float
    actions: [String]
    startDay: String
    endDay: String
  }

  input SchoolBadgeInput {
    title: String
    description: String
    icon: String
    metric: String
    target: Float
    award: String
  }

  input ShopPrizeInput {
    title: String
    description: String
    cost: Float
    stock: JSON
    maxPerStudent: Float
    isActive: Boolean
  }

  input MessagingSettingsInput {
    channel: String
    senderMode: String
    reportPublished: Boolean
    announcements: Boolean
  }

  input ConnectWhatsAppSenderInput {
    phoneNumberId: ID
    wabaId: ID
    accessToken: String
    appSecret: String
  }

  ${enumTypeDef(
    'ParentStudentLink_Status_Enum',
    PARENT_LINK_STATUSES,
    'Where the link of a parent to a student stands.',
  )}

  input CreateParentInput {
    name: String
    email: String
    password: String
    phone: String
  }

  ${enumTypeDef(
    'ParentStudentLink_Relationship_Enum',
    PARENT_RELATIONSHIPS,
    'How a parent is related to the student.',
  )}

  ${enumTypeDef(
    'ParentItemKind',
    PARENT_ITEM_KINDS,
    'What was sent to parents that their signals are counted for.',
  )}

  ${enumTypeDef('FollowUpAudience', FOLLOW_UP_AUDIENCES, 'Which parents a follow-up goes to.')}

  ${enumTypeDef('SportsMedal', MEDALS, 'The medal a place from first to third wins.')}

  input SocialPostQueryInput {
    school: String
  }

  input CreateSocialPostInput {
    school: String
    title: String
    description: String
    type: String
    customTypeLabel: JSON
    isPublic: Boolean
    startDate: String
    endDate: String
    location: String
    coverImage: String
    startTime: String
    endTime: String
  }

  input UpdateSocialPostInput {
    id: ID
    title: String
    description: String
    customTypeLabel: String
    isPublic: Boolean
    endDate: String
    location: String
    coverImage: JSON
    type: String
    # Checked against the day the post was made with: it cannot change.
    startDate: String
  }

  input AppendSocialPostUpdateInput {
    postId: ID
    media: String
    caption: String
  }

  input SportsMeetInput {
    name: String
    startDate: String
    countsTowardHouseCup: Boolean
    houses: [String]
    pointsTable: [Float]
    venue: String
    coverImage: String
    endDate: JSON
    description: String
    status: String
    programme: String
    isPublic: Boolean
    invitedSchools: [JSON]
  }

  input SportsEventInput {
    name: String
    category: String
    gender: String
    division: String
    resultUnit: String
    status: String
    scheduledTime: String
    maxParticipantsPerHouse: Float
    description: String
  }

  input SportsAthleteInput {
    studentId: ID
    houseId: ID
    firstName: String
    lastName: String
    gender: String
    guestSchool: String
  }

  input SportsHeatInput {
    name: String
    status: String
  }

  input SportsLaneInput {
    entryId: ID
    heatId: ID
    lane: Float
  }

  input SportsResultInput {
    entryId: ID
    position: Float
    value: Float
  }

  input SportsVoteCategoryInput {
    name: String
    description: String
    whoCanVote: String
    isOpen: Boolean
  }

  input GamificationSettingsInput {
    enabled: Boolean
    attendancePointsEnabled: Boolean
    leaderboardEnabled: Boolean
    allowDisplayNames: Boolean
    shopEnabled: Boolean
    stakesEnabled: Boolean
    shareFlashcards: Boolean
    shareRevisionQuestions: Boolean
    disciplinaryHousePointsEnabled: Boolean
    rules: [JSON]
  }

  extend type Query {
    schoolChallenges(schoolId: ID): [SchoolChallenge]
    houseStandings(schoolId: ID): [HouseStanding]
    housePointEntries(schoolId: ID, houseId: ID): [HousePointEntry]
    engagementOverview(schoolId: ID, classSectionId: ID): EngagementOverview!
    studentLastActive(schoolId: ID): [StudentLastActive]
    schoolFacts(schoolId: ID): [SchoolFact]
    xpEvents(schoolId: ID): [XpEvent]
    badgeSetup(schoolId: ID): BadgeSetup
    shopPrizes(schoolId: ID): [ShopPrize]
    prizeRequests(schoolId: ID, status: String): [PrizeRequest]
    whatsAppOverview: WhatsAppOverview
    whatsAppMessages(status: String, limit: Int, offset: Int): WhatsAppMessagePage
    parents(search: String, status: String): [Parent!]!
    parentStudentLinks(status: ParentStudentLink_Status_Enum): [ParentStudentLink!]!
    myParentSignalsAccess: ParentSignalsAccess
    parentSignalsList(since: String): [ParentSignalsListEntry!]!
    parentSignals(kind: ParentItemKind, id: ID): ParentSignals!
    socialPostFeed(school: ID, tab: String, page: Int, limit: Int): SocialFeedPage!
    socialPosts(input: SocialPostQueryInput): SocialPostPage
    socialPost(id: ID): SocialPost
    mySportsAccess: SportsAccess!
    sportsMeets: [SportsMeetSummary!]!
    sportsMeet(id: ID): SportsMeet
    sportsSchoolHouses: [SportsHouse!]!
    sportsStudentOptions(meetId: ID, search: String): [SportsStudentOption!]!
    sportsOfficials: [SportsOfficial!]!
    gamificationSettings(schoolId: ID): GamificationSettings!
  }

  extend type Mutation {
    createAnnouncement(input: CreateAnnouncementInput): Announcement
    updateAnnouncement(input: UpdateAnnouncementInput): Announcement
    deleteAnnouncement(id: ID): DeleteResult
    createAward(input: CreateAwardInput): Award
    updateAward(input: UpdateAwardInput): Award
    deleteAward(id: ID): DeleteResult
    createAwardAssignment(input: CreateAwardAssignmentInput): AwardAssignment
    deleteAwardAssignment(id: ID): DeleteResult
    createClub(input: CreateClubInput): Club
    updateClub(input: UpdateClubInput): Club
    deleteClub(id: ID): DeleteResult
    addClubMember(input: AddClubMemberInput): Club
    decideMembership(input: DecideMembershipInput): Club
    removeClubMember(input: RemoveClubMemberInput): Club
    recordDuesPayment(input: RecordDuesPaymentInput): Club
    waiveDues(input: WaiveDuesInput): Club
    createSchoolChallenge(schoolId: ID, input: SchoolChallengeInput): SchoolChallenge
    updateSchoolChallenge(schoolId: ID, id: ID, input: SchoolChallengeInput): SchoolChallenge
    deleteSchoolChallenge(schoolId: ID, id: ID): Removed
    createSchoolHouse(schoolId: ID, input: SchoolHouseInput): SchoolHouse!
    deleteSchoolHouse(schoolId: ID, id: ID): SchoolHouse
    createSchoolFact(schoolId: ID, input: SchoolFactInput): SchoolFact
    updateSchoolFact(schoolId: ID, id: ID, input: SchoolFactInput): SchoolFact
    deleteSchoolFact(schoolId: ID, id: ID): Removed
    setSchoolFactPublished(
      schoolId: ID
      id: ID
      isPublished: Boolean
      isPublic: Boolean
    ): SchoolFact
    createXpEvent(schoolId: ID, input: XpEventInput): XpEvent
    updateXpEvent(schoolId: ID, id: ID, input: XpEventInput): XpEvent
    deleteXpEvent(schoolId: ID, id: ID): Removed
    createSchoolBadge(schoolId: ID, input: SchoolBadgeInput): SchoolBadge
    updateSchoolBadge(schoolId: ID, id: ID, input: SchoolBadgeInput): SchoolBadge
    deleteSchoolBadge(schoolId: ID, id: ID): Removed
    setBadgeAward(schoolId: ID, badgeKey: String, awardId: ID): BadgeSetup
    createShopPrize(schoolId: ID, input: ShopPrizeInput): ShopPrize
    updateShopPrize(schoolId: ID, id: ID, input: ShopPrizeInput): ShopPrize
    deleteShopPrize(schoolId: ID, id: ID): Removed
    fulfilPrizeRequest(schoolId: ID, id: ID, note: String): PrizeRequest
    cancelPrizeRequest(schoolId: ID, id: ID, note: String): PrizeRequest
    updateMessagingSettings(input: MessagingSettingsInput): WhatsAppOverview
    connectWhatsAppSender(input: ConnectWhatsAppSenderInput): WhatsAppOverview
    disconnectWhatsAppSender: WhatsAppOverview
    syncWhatsAppTemplates: WhatsAppOverview
    sendWhatsAppTest(phone: String): WhatsAppTestResult!
    recordWhatsAppConsentForClass(classSectionId: ID, consented: Boolean): Int!
    createParent(input: CreateParentInput): Parent!
    createParentStudentLink(
      parentId: ID
      studentId: ID
      relationship: ParentStudentLink_Relationship_Enum
    ): ParentStudentLink
    verifyParentStudentLink(linkId: ID): ParentStudentLink
    rejectParentStudentLink(linkId: ID, reason: String): ParentStudentLink
    sendParentFollowUp(
      kind: ParentItemKind
      id: ID
      audience: FollowUpAudience
      parents: [ID!]
      message: String
    ): ParentFollowUpResult
    createEvent(input: CreateEventInput): Event
    updateEvent(input: UpdateEventInput): Event
    deleteEvent(id: ID): DeleteResult
    createSocialPost(input: CreateSocialPostInput): SocialPost
    updateSocialPost(input: UpdateSocialPostInput): SocialPost
    publishSocialPost(id: ID): SocialPost
    deleteSocialPost(id: ID): DeleteResult
    appendSocialPostUpdate(input: AppendSocialPostUpdateInput): SocialPost
    createSportsMeet(input: SportsMeetInput): SportsMeetChange!
    updateSportsMeet(id: ID, input: SportsMeetInput): SportsMeetChange
    publishSportsMeet(id: ID, published: Boolean): SportsMeetChange
    deleteSportsMeet(id: ID): SportsMeetChange
    createSportsEvent(meetId: ID, input: SportsEventInput): SportsEvent
    updateSportsEvent(id: ID, input: SportsEventInput): SportsEvent
    deleteSportsEvent(id: ID): SportsEvent
    addSportsAthlete(meetId: ID, input: SportsAthleteInput): SportsAthlete
    removeSportsAthlete(id: ID): SportsAthlete
    addSportsEntry(eventId: ID, athleteId: ID): SportsEntry
    removeSportsEntry(id: ID): SportsEntry
    createSportsHeat(eventId: ID, input: SportsHeatInput): SportsHeat
    updateSportsHeat(id: ID, input: SportsHeatInput): SportsHeat
    deleteSportsHeat(id: ID): SportsHeat
    setSportsEventLanes(eventId: ID, entries: [SportsLaneInput!]): SportsEvent
    saveSportsEventResults(eventId: ID, results: [SportsResultInput!]): SportsEvent
    createSportsVoteCategory(meetId: ID, input: SportsVoteCategoryInput): SportsVoteCategory
    updateSportsVoteCategory(id: ID, input: SportsVoteCategoryInput): SportsVoteCategory
    deleteSportsVoteCategory(id: ID): SportsVoteCategory
    setSportsOfficial(staffId: ID, enabled: Boolean): SportsOfficial
    awardHousePoints(schoolId: ID, houseId: ID, amount: Int, reason: String): HousePointAward
    updateGamificationSettings(
      schoolId: ID
      input: GamificationSettingsInput
    ): GamificationSettings!
    createVoteSession(input: CreateVoteSessionInput): VoteSession
    updateVoteSession(input: UpdateVoteSessionInput): VoteSession
    deleteVoteSession(id: ID): DeleteResult
    concludeVoteSession(input: ConcludeVoteSessionInput): VoteSession
    disqualifyNominee(input: DisqualifyNomineeInput): VoteSession
  }

  extend type Subscription {
    sportsMeetUpdated(meetId: ID): SportsMeetUpdate
    voteSessionTallyUpdated(voteSessionId: ID): VoteSessionTally
  }
`;
