import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import {
  MARK_ATTENDANCE,
  REPORT_PREFERENCES,
  STAFF_ATTENDANCE,
  SYSTEM_CONFIGURATION,
} from '@tvh/common/stores/declared/schoolSettingsSections';
import type {
  AddressUpdateAnswer,
  AddressUpdateVariables,
  ApiAccessUpdateAnswer,
  ApiAccessUpdateVariables,
  AttendanceSettingsUpdateAnswer,
  AttendanceSettingsUpdateVariables,
  BrandingUpdateAnswer,
  BrandingUpdateVariables,
  DataManagementSettingsUpdateAnswer,
  DataManagementSettingsUpdateVariables,
  DeleteAccountAnswer,
  DeleteAccountVariables,
  DeleteFeedbackAnswer,
  DeleteFeedbackVariables,
  FeesStructureSetupAnswer,
  FeesStructureSetupVariables,
  MobileAppSettingsUpdateAnswer,
  MobileAppSettingsUpdateVariables,
  PasswordUpdateAnswer,
  PasswordUpdateVariables,
  RegenerateApiKeyAnswer,
  RegenerateApiKeyVariables,
  ReportPreferencesSetupAnswer,
  ReportPreferencesSetupVariables,
  ReportSettingsSetupAnswer,
  ReportSettingsSetupVariables,
  SecuritySettingsUpdateAnswer,
  SecuritySettingsUpdateVariables,
  SessionSettingsUpdateAnswer,
  SessionSettingsUpdateVariables,
  SubmitFeedback2Answer,
  SubmitFeedback2Variables,
  SystemConfigurationSetupAnswer,
  SystemConfigurationSetupVariables,
} from '@/sync/answers.generated';

// The administrator's settings of the school record: one mutation per section, each answering
// with the school id and the saved section, plus the password, API key, feedback and account
// operations of the settings page.

const API_ACCESS =
  'apiAccess { enabled apiKey apiKeyHint apiKeyCreatedAt webhookUrl allowedOrigins }';

const FEEDBACK = 'feedback { id category subject message status createdAt }';

export const ADDRESS_UPDATE = parseWhenUsed<AddressUpdateAnswer, AddressUpdateVariables>(`
  mutation addressUpdate($input: AddressUpdate!) {
    addressUpdate(input: $input) { id address { street city state country zip } }
  }
`);

export const BRANDING_UPDATE = parseWhenUsed<BrandingUpdateAnswer, BrandingUpdateVariables>(`
  mutation brandingUpdate($input: BrandingUpdate!) {
    brandingUpdate(input: $input) { id branding { banner logo signature stamp themeColor } }
  }
`);

export const SYSTEM_CONFIGURATION_SETUP = parseWhenUsed<
  SystemConfigurationSetupAnswer,
  SystemConfigurationSetupVariables
>(`
  mutation systemConfigurationSetup($input: SystemConfigurationInput!) {
    systemConfigurationSetup(input: $input) { id ${SYSTEM_CONFIGURATION} }
  }
`);

export const SESSION_SETTINGS_UPDATE = parseWhenUsed<
  SessionSettingsUpdateAnswer,
  SessionSettingsUpdateVariables
>(`
  mutation sessionSettingsUpdate($input: SessionSettingsUpdate!) {
    sessionSettingsUpdate(input: $input) { id sessionSettings { spansTwoYears } }
  }
`);

export const SECURITY_SETTINGS_UPDATE = parseWhenUsed<
  SecuritySettingsUpdateAnswer,
  SecuritySettingsUpdateVariables
>(`
  mutation securitySettingsUpdate($input: SecuritySettingsUpdate!) {
    securitySettingsUpdate(input: $input) {
      id
      securitySettings {
        passwordMinLength requireSpecialChar sessionTimeoutMinutes maxLoginAttempts
        lockoutDurationMinutes twoFactorRequired auditLogRetentionDays
      }
    }
  }
`);

export const FEES_STRUCTURE_SETUP = parseWhenUsed<
  FeesStructureSetupAnswer,
  FeesStructureSetupVariables
>(`
  mutation feesStructureSetup($input: FeesStructureInput!) {
    feesStructureSetup(input: $input) { id feesStructure }
  }
`);

export const ATTENDANCE_SETTINGS_UPDATE = parseWhenUsed<
  AttendanceSettingsUpdateAnswer,
  AttendanceSettingsUpdateVariables
>(`
  mutation attendanceSettingsUpdate($input: AttendanceSettingsUpdate!) {
    attendanceSettingsUpdate(input: $input) {
      id ${MARK_ATTENDANCE} ${STAFF_ATTENDANCE} location { latitude longitude }
    }
  }
`);

export const REPORT_PREFERENCES_SETUP = parseWhenUsed<
  ReportPreferencesSetupAnswer,
  ReportPreferencesSetupVariables
>(`
  mutation reportPreferencesSetup($input: ReportPreferencesInput!) {
    reportPreferencesSetup(input: $input) { id ${REPORT_PREFERENCES} }
  }
`);

/** The report settings page's own answer: the three groups it edits. */
export const REPORT_SETTINGS_SETUP = parseWhenUsed<
  ReportSettingsSetupAnswer,
  ReportSettingsSetupVariables
>(`
  mutation ReportPreferencesSetup($input: ReportPreferencesInput!) {
    reportPreferencesSetup(input: $input) {
      id
      reportPreferences {
        analyticsSettings { showToStudents showClassComparison showTrends showStatistics }
        disciplinarySettings { showToStudents showToParents }
        reportCardSettings {
          showReportCardTitle showReportCardDate showWatermark reportCardTitle style
        }
      }
    }
  }
`);

export const API_ACCESS_UPDATE = parseWhenUsed<ApiAccessUpdateAnswer, ApiAccessUpdateVariables>(`
  mutation apiAccessUpdate($input: ApiAccessUpdate!) {
    apiAccessUpdate(input: $input) { id ${API_ACCESS} }
  }
`);

export const REGENERATE_API_KEY = parseWhenUsed<RegenerateApiKeyAnswer, RegenerateApiKeyVariables>(`
  mutation regenerateApiKey($id: ID!) {
    regenerateApiKey(id: $id) { id ${API_ACCESS} }
  }
`);

export const DATA_MANAGEMENT_SETTINGS_UPDATE = parseWhenUsed<
  DataManagementSettingsUpdateAnswer,
  DataManagementSettingsUpdateVariables
>(`
  mutation dataManagementSettingsUpdate($input: DataManagementSettingsUpdate!) {
    dataManagementSettingsUpdate(input: $input) {
      id
      dataManagementSettings {
        autoBackupEnabled backupFrequencyDays dataRetentionMonths allowDataExport
      }
    }
  }
`);

export const MOBILE_APP_SETTINGS_UPDATE = parseWhenUsed<
  MobileAppSettingsUpdateAnswer,
  MobileAppSettingsUpdateVariables
>(`
  mutation mobileAppSettingsUpdate($input: MobileAppSettingsUpdate!) {
    mobileAppSettingsUpdate(input: $input) {
      id
      mobileAppSettings {
        enabled allowParentLogin allowStudentLogin requirePinLogin sessionDurationHours
      }
    }
  }
`);

export const PASSWORD_UPDATE = parseWhenUsed<PasswordUpdateAnswer, PasswordUpdateVariables>(`
  mutation passwordUpdate($input: PasswordUpdate!) {
    passwordUpdate(input: $input) { success message }
  }
`);

export const SUBMIT_FEEDBACK = parseWhenUsed<SubmitFeedback2Answer, SubmitFeedback2Variables>(`
  mutation submitFeedback($input: FeedbackInput!) {
    submitFeedback(input: $input) { id ${FEEDBACK} }
  }
`);

export const DELETE_FEEDBACK = parseWhenUsed<DeleteFeedbackAnswer, DeleteFeedbackVariables>(`
  mutation deleteFeedback($id: ID!, $feedbackId: ID!) {
    deleteFeedback(id: $id, feedbackId: $feedbackId) { id ${FEEDBACK} }
  }
`);

export const DELETE_ACCOUNT = parseWhenUsed<DeleteAccountAnswer, DeleteAccountVariables>(`
  mutation deleteAccount {
    deleteAccount { success message }
  }
`);
