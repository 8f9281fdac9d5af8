// The settings domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const settingsTypeDefs = /* GraphQL */ `
  extend type School {
    emailVerification: SchoolEmailVerification
    branding: SchoolBranding
    timezone: String
    location: GeoPoint
    staffAttendanceSettings: SchoolStaffAttendanceSettings
    teacherAttendancePolicy: SchoolTeacherAttendancePolicy
    paystackSubaccount: SchoolPaystackSubaccount
    address: Address
    systemConfiguration: SchoolSystemConfiguration
    sessionSettings: [SchoolSessionSettings]
    securitySettings: SchoolSecuritySettings
    markAttendanceSettings: SchoolMarkAttendanceSettings
    reportPreferences: SchoolReportPreferences
    apiAccess: SchoolApiAccess
    dataManagementSettings: [SchoolDataManagementSettings]
    mobileAppSettings: [SchoolMobileAppSettings]
    feedback: [SchoolFeedback]
    accountSetup: SchoolAccountSetup
    classes: [SchoolClasses]
    educationSystem: SchoolEducationSystem
    subjects: [SchoolSubjects]
    profile: SchoolProfile
    feeTypes: [SchoolFeeTypes]
    policies: [SchoolPolicies]
  }

  type PolicyCategory {
    name: String!
    isVisible: Boolean!
    order: Float!
  }

  input CreatePolicyInput {
    title: String
    category: String
    bodyHtml: String
    contentType: String
    pdfUrl: String
    pdfFileName: String
    isPublished: Boolean
    order: Float
  }

  input UpdatePolicyInput {
    id: ID
    category: String
    isPublished: Boolean
    title: String
    contentType: String
    bodyHtml: String
    pdfUrl: String
    pdfFileName: String
    order: Float
  }

  input AddPolicyCategoryInput {
    name: String
  }

  input RenamePolicyCategoryInput {
    oldName: String
    newName: String
  }

  input ReorderPolicyCategoriesInput {
    names: [String]
  }

  input AddressUpdate {
    id: ID
    address: JSON
  }

  input BrandingUpdate {
    id: ID
    branding: JSON
  }

  input SessionSettingsUpdate {
    id: ID
    sessionSettings: JSON
  }

  input SecuritySettingsUpdate {
    id: ID
    securitySettings: JSON
  }

  input ApiAccessUpdate {
    id: ID
    apiAccess: JSON
  }

  input DataManagementSettingsUpdate {
    id: ID
    dataManagementSettings: JSON
  }

  input MobileAppSettingsUpdate {
    id: ID
    mobileAppSettings: JSON
  }

  input PasswordUpdate {
    currentPassword: String
    newPassword: String
  }

  input FeedbackInput {
    id: ID
    category: String
    subject: String
    message: String
  }

  extend type Query {
    policyCategories(includeHidden: Boolean): [PolicyCategory!]!
  }

  extend type Mutation {
    createPolicy(input: CreatePolicyInput): Policy
    updatePolicy(input: UpdatePolicyInput): Policy
    deletePolicy(id: ID): DeleteResult
    addPolicyCategory(input: AddPolicyCategoryInput): [PolicyCategory!]!
    renamePolicyCategory(input: RenamePolicyCategoryInput): [PolicyCategory!]!
    setPolicyCategoryVisibility(name: String, isVisible: Boolean): [PolicyCategory!]!
    reorderPolicyCategories(input: ReorderPolicyCategoriesInput): [PolicyCategory!]!
    addressUpdate(input: AddressUpdate): School
    brandingUpdate(input: BrandingUpdate): School
    sessionSettingsUpdate(input: SessionSettingsUpdate): School
    securitySettingsUpdate(input: SecuritySettingsUpdate): School
    dataManagementSettingsUpdate(input: DataManagementSettingsUpdate): School
    mobileAppSettingsUpdate(input: MobileAppSettingsUpdate): School
    apiAccessUpdate(input: ApiAccessUpdate): School
    regenerateApiKey(id: ID): School
    passwordUpdate(input: PasswordUpdate): ActionResult
    submitFeedback(input: FeedbackInput): School
    deleteFeedback(id: ID, feedbackId: ID): School
    deleteAccount: ActionResult
  }
`;
