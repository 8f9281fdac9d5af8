import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AttendanceSettingsUpdate2Answer,
  AttendanceSettingsUpdate2Variables,
  BasicSetupAnswer,
  BasicSetupVariables,
  FeesStructureSetup2Answer,
  FeesStructureSetup2Variables,
  ProfileSetupAnswer,
  ProfileSetupVariables,
  ReportPreferencesSetup2Answer,
  ReportPreferencesSetup2Variables,
  SessionSetupAnswer,
  SessionSetupVariables,
  SystemConfigurationSetup2Answer,
  SystemConfigurationSetup2Variables,
} from '@/sync/answers.generated';

// The setup wizard's seven saves. Each returns the school's setup flags with the section it
// wrote, which the wizard merges into the school on hand. The record's update time comes along
// so that a later change made on this computer (a picture taken offline replaced by its link)
// is based on the server's latest copy rather than refused as stale.

const SETUP_FLAGS = `
  updatedAt
  accountSetup {
    basicSetupCompleted
    sessionSetupCompleted
    systemConfigurationSet
    attendanceSettingsSet
    feesStructureSet
    profileCompleted
    reportPreferencesSet
  }
`;

export const BASIC_SETUP = parseWhenUsed<BasicSetupAnswer, BasicSetupVariables>(`
  mutation BasicSetup($input: BasicSetupInput!) {
    basicSetup(input: $input) {
      id
      name
      email
      phone
      address { street city state country }
      branding { banner logo themeColor stamp signature }
      ${SETUP_FLAGS}
    }
  }
`);

export const SESSION_SETUP = parseWhenUsed<SessionSetupAnswer, SessionSetupVariables>(`
  mutation SessionSetup($input: SessionSetupInput!) {
    sessionSetup(input: $input) {
      id
      ${SETUP_FLAGS}
      classes { id sections { id section } class name }
      educationSystem { system terms cass cassPercentages categories { name classes } classes }
      session { id currentTerm terms { id end name start } year }
      subjects { id name }
    }
  }
`);

export const SYSTEM_CONFIGURATION_SETUP = parseWhenUsed<
  SystemConfigurationSetup2Answer,
  SystemConfigurationSetup2Variables
>(`
  mutation systemConfigurationSetup($input: SystemConfigurationInput!) {
    systemConfigurationSetup(input: $input) {
      id
      ${SETUP_FLAGS}
      systemConfiguration {
        allowParentAccess
        enableGradingOverrides
        enableOnlineExams
        noOfPeriods
        parentCommunication
        privacy
        signupOption
      }
    }
  }
`);

export const ATTENDANCE_SETTINGS_UPDATE = parseWhenUsed<
  AttendanceSettingsUpdate2Answer,
  AttendanceSettingsUpdate2Variables
>(`
  mutation AttendanceSettingsUpdate($input: AttendanceSettingsUpdate!) {
    attendanceSettingsUpdate(input: $input) {
      id
      ${SETUP_FLAGS}
      markAttendanceSettings { markLateAfter markAbsentAfter closeTime maxAbsentDays }
      staffAttendanceSettings {
        markLateAfter
        markAbsentAfter
        closeTime
        maxAbsentDays
        enabled
        geofencingEnabled
        radiusMeters
      }
      location { latitude longitude }
    }
  }
`);

export const FEES_STRUCTURE_SETUP = parseWhenUsed<
  FeesStructureSetup2Answer,
  FeesStructureSetup2Variables
>(`
  mutation feesStructureSetup($input: FeesStructureInput!) {
    feesStructureSetup(input: $input) {
      id
      ${SETUP_FLAGS}
      feesStructure
    }
  }
`);

export const PROFILE_SETUP = parseWhenUsed<ProfileSetupAnswer, ProfileSetupVariables>(`
  mutation profileSetup($input: ProfileSetupInput!) {
    profileSetup(input: $input) {
      id
      ${SETUP_FLAGS}
      profile { description motto website contactEmail establishedYear }
    }
  }
`);

export const REPORT_PREFERENCES_SETUP = parseWhenUsed<
  ReportPreferencesSetup2Answer,
  ReportPreferencesSetup2Variables
>(`
  mutation reportPreferencesSetup($input: ReportPreferencesInput!) {
    reportPreferencesSetup(input: $input) {
      id
      ${SETUP_FLAGS}
      reportPreferences {
        reportCardSettings {
          reportCardTitle
          showReportCardTitle
          showReportCardDate
          showWatermark
        }
        schoolDetailsSettings { showSchoolLogo showStamp }
        remarksSettings { defaultAcademicSummary defaultBehavioralNote }
      }
    }
  }
`);
