 _                      (tm)
| | __ __   __ __  __
| |/ / \ \ / / \ \/ /
|   (   \ ' /   )  (
|_|\_\   \_/   /_/\_\
'.....................'
ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ
KVX Application Generator coded by Zed Hollow [KVX].

ÄÍ CúOúUúRúIúEúR   AùPùPùLùIùCùAùTùIùOùN ÍÄ
;  Date: 05/21/1991
;  Time: 09:04:12.88
;  System: 80486
;  KVX_APP_GEN v1.0

Handle   :: Blue Lynx
Real Name:: JOHN DOE

Voice    :: (555) 123-4567
Data     :: (0  ) 0  -0   

Past    Affiliations:: Ice
Present Affiliations:: KVX

Reason for Application::
1:[Fast boards                                    ]
2:[                                               ]
3:[                                               ]

Boards On::
1:[The Wall            ] [(212) 555-1234] [SYSOP          ]
2:[                    ] [(0  ) 0  -0   ] [               ]
3:[                    ] [(0  ) 0  -0   ] [               ]

Warez Access  :: 3 days

ÄÍ EúNúD   AùPùPùLùIùCùAùTùIùOùN ÍÄ
